#pragma once

#include <QMainWindow>

// The one window of the application; it hosts the App library's root view.
class MainAppWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainAppWindow(QWidget *parent = nullptr);
};
