#pragma once

#include <QMainWindow>
#include <QStringList>

class MethodChannel;
class VireltaApp;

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

    // Places the root view once the services are built; files opened before then join it now.
    void setRootView(VireltaApp *view);
    VireltaApp *rootView() const { return _rootView; }

    // Files from the command line or a later launch go to the Convert list (kept until the root
    // view is there). A window already on screen comes to the front, so the user sees them arrive.
    void openFiles(const QStringList &paths);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void _bringToFront();

    MethodChannel *_fileDialogChannel;
    VireltaApp *_rootView = nullptr;
    QStringList _pendingFiles;
};
