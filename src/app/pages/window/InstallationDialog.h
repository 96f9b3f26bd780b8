#pragma once

#include <QDialog>
#include <functional>

class DependencyManager;
class QLabel;
class QProgressBar;
class QPushButton;
class ToolInstallationProvider;

// "필수 도구 설치": installs ffmpeg, ffprobe and yt-dlp one after the other as soon as it is
// shown, and shows the step, a progress bar (a busy indicator while a step cannot tell how far it
// is) or the failure in red. "닫기" stays disabled, and Escape and the window's close do nothing,
// until the sequence has finished or failed. Pressing it closes the dialog and then runs
// `onComplete`, which the opener uses to read the tool availability again; it may delete the
// dialog.
class InstallationDialog : public QDialog {
    Q_OBJECT
public:
    InstallationDialog(DependencyManager *manager, std::function<void()> onComplete, QWidget *parent = nullptr);

    ToolInstallationProvider *state() const { return _state; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void finish();

    ToolInstallationProvider *_state;
    std::function<void()> _onComplete;
    bool _started = false;
    QLabel *_statusLabel;
    QProgressBar *_progressBar;
    QLabel *_errorLabel;
    QPushButton *_closeButton;
};
