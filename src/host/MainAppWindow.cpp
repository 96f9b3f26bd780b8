/*
 * Hosts the root view and sends files to its home screen, keeping them in _pendingFiles until
 * setRootView arrives, and asks before closing while child processes run.
 */
#include "MainAppWindow.h"

#include "NativeFileDialogChannel.h"
#include "core/platform/MethodChannel.h"
#include "core/platform/NativeFileDialog.h"
#include "core/process/RunningProcess.h"
#include "main/VireltaApp.h"
#include "pages/window/MainWindow.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <utility>

MainAppWindow::MainAppWindow(QWidget *parent)
    : QMainWindow(parent), _fileDialogChannel(new MethodChannel(QString::fromLatin1(NativeFileDialog::kChannelName), this))
{
    NativeFileDialogChannel::registerOn(*_fileDialogChannel, this);
    setWindowTitle(QStringLiteral("Virelta Pro"));
    resize(1200, 800);
    setMinimumSize(900, 600);
}

void MainAppWindow::closeEvent(QCloseEvent *event)
{
    // With no live child there is nothing to lose, so the window closes without asking.
    if (RunningProcess::liveCount() > 0) {
        // No is the default button, so pressing Enter keeps the work running.
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Virelta Pro"),
            tr("진행 중인 작업이 있습니다. 종료하면 모든 작업이 중지됩니다. 종료하시겠습니까?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void MainAppWindow::setRootView(VireltaApp *view)
{
    _rootView = view;
    setCentralWidget(view);
    // std::exchange hands the buffered files over and leaves the buffer empty, so each one is
    // opened once.
    if (!_pendingFiles.isEmpty())
        view->home()->openFiles(std::exchange(_pendingFiles, {}));
}

void MainAppWindow::openFiles(const QStringList &paths)
{
    if (!_rootView) {
        // Files are appended, so files from several launches before setRootView all wait and
        // arrive in order.
        _pendingFiles.append(paths);
        return;
    }
    _rootView->home()->openFiles(paths);
    if (isVisible())
        _bringToFront();
}

void MainAppWindow::_bringToFront()
{
    // Only the minimized bit is cleared, so a maximized or full-screen state is kept.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}
