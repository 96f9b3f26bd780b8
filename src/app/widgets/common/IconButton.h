#pragma once

#include "widgets/common/ThemeColors.h"

#include <QToolButton>

// A small square button showing only a vendored icon (its tool tip says what it does). The icon
// is drawn in a theme colour and drawn again when the theme switches.
class IconButton : public QToolButton {
    Q_OBJECT
public:
    IconButton(const QString &iconName, const QString &toolTip, QWidget *parent = nullptr);

    void setIconName(const QString &name);
    QString iconName() const { return _name; }
    void setRole(ThemeColors::Role role);

protected:
    void changeEvent(QEvent *event) override;
    // The tool tip, which says what the button does, is also its accessible name.
    bool event(QEvent *event) override;

private:
    void render();

    QString _name;
    ThemeColors::Role _role = ThemeColors::Role::muted;
};
