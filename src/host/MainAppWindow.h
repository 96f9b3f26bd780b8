#pragma once

#include <QMainWindow>

// The one window of the application; it hosts the App library's root view. Closing it quits;
// while child processes still run it asks first, since quitting stops them all.
class MainAppWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainAppWindow(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
