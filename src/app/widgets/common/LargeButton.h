#pragma once

#include <QPushButton>

// A screen's large action button with a 16 px icon: the accent-filled main action when primary,
// else a secondary one. The icon is drawn again when the theme switches.
class LargeButton : public QPushButton {
    Q_OBJECT
public:
    LargeButton(const QString &iconName, const QString &text, bool primary, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void _render();

    QString _iconName;
    bool _primary;
};
