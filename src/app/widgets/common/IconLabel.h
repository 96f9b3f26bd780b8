#pragma once

#include "widgets/common/ThemeColors.h"

#include <QLabel>

// A vendored icon in a theme colour; it redraws itself when the theme switches.
class IconLabel : public QLabel {
    Q_OBJECT
public:
    IconLabel(const QString &iconName, int size, ThemeColors::Role role = ThemeColors::Role::muted,
              QWidget *parent = nullptr);

    void setIconName(const QString &name);
    QString iconName() const { return _name; }
    void setRole(ThemeColors::Role role);
    ThemeColors::Role role() const { return _role; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();

    QString _name;
    int _size;
    ThemeColors::Role _role;
};
