#pragma once

#include "core/process/BinaryAvailability.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <optional>

class DependencyManager;
class SettingsProvider;

// The state of the settings screen's tool panel: installs ffmpeg (with ffprobe) or yt-dlp on
// request, one at a time, and tells what it is doing. The availability shown is the settings
// holder's, so the window's banner and sidebar follow every look-up made here.
class ToolPanelProvider : public QObject {
    Q_OBJECT
public:
    enum class Tool { ffmpeg, ytDlp };

    ToolPanelProvider(DependencyManager *manager, SettingsProvider &settings, QObject *parent = nullptr);

    bool isInstalling() const { return _isInstalling; }
    // The step under way, worded in the language in force when it is read.
    std::optional<QString> statusMessage() const;
    // 0–1, or none while the step cannot tell (a spinning indicator).
    std::optional<double> installProgress() const { return _installProgress; }
    // Absent before the first look-up.
    const std::optional<BinaryAvailability> &availability() const;

    // Looks the tools up again.
    QCoro::Task<> checkAvailability();
    // Installs one tool; a call while another installation runs does nothing. On success it says
    // "설치 완료", waits `settleDelay` and looks the tools up again; on failure it emits
    // `installationFailed`. Either way it ends not installing.
    QCoro::Task<> install(Tool tool);

    void setSettleDelay(std::chrono::milliseconds delay) { _settleDelay = delay; }

    // "FFmpeg 다운로드 실패" / "yt-dlp 다운로드 실패".
    static QString failureTitle(Tool tool);

signals:
    void changed();
    // `message` is the user's sentence; `detail` what it was read from (curl's words), or empty.
    void installationFailed(const QString &title, const QString &message, const QString &detail);

private:
    // `step` is an untranslated source text (QT_TRANSLATE_NOOP), or null for none.
    void _setStep(const char *step, std::optional<double> progress);

    QPointer<DependencyManager> _manager;
    SettingsProvider &_settings;
    bool _isInstalling = false;
    const char *_step = nullptr;
    std::optional<double> _installProgress;
    std::chrono::milliseconds _settleDelay{1000};
};
