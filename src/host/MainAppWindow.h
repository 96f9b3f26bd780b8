#pragma once

#include <QMainWindow>

class MethodChannel;

// The one window of the application; it hosts the App library's root view. Closing it quits;
// while child processes still run it asks first, since quitting stops them all.
class MainAppWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainAppWindow(QWidget *parent = nullptr);

    // "virelta/native_file_dialog", answered by this window's dialogs from the moment the window
    // exists, so it is ready before any screen can call it. The application library's screens
    // reach it through a NativeFileDialog made over it.
    MethodChannel &fileDialogChannel() const { return *_fileDialogChannel; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MethodChannel *_fileDialogChannel;
};
