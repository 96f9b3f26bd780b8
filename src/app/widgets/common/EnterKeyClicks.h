#pragma once

#include <QObject>

// Enter presses the focused button, as Space does: Qt's buttons answer Space only, and a
// keyboard user expects Enter on a focused button, chip or tool-bar button to act. Installed once
// on the application. Buttons inside a dialog are pressed the same way (the dialog's default
// button is the focused one there anyway).
class EnterKeyClicks : public QObject {
    Q_OBJECT
public:
    explicit EnterKeyClicks(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
