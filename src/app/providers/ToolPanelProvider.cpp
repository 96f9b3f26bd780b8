/*
 * Drives the tool panel: one installation at a time through the dependency manager, with
 * availability taken from the settings provider, whose `changed` it re-emits. Step texts are kept
 * untranslated and translated when read. `install` holds weak pointers to itself and the manager
 * across each await, so a panel or manager that goes away mid-download stops further steps.
 * Success shows a completion step, waits the settle delay and re-runs the look-up; failure emits
 * `installationFailed`. Both paths clear the step at the end.
 */
#include "providers/ToolPanelProvider.h"

#include "core/Diagnostics.h"
#include "core/FailureReason.h"
#include "providers/SettingsProvider.h"
#include "services/DependencyManager.h"

#include <QCoreApplication>
#include <QCoroTimer>

ToolPanelProvider::ToolPanelProvider(DependencyManager *manager, SettingsProvider &settings, QObject *parent)
    : QObject(parent), _manager(manager), _settings(settings)
{
    connect(&_settings, &SettingsProvider::changed, this, &ToolPanelProvider::changed);
}

const std::optional<BinaryAvailability> &ToolPanelProvider::availability() const
{
    return _settings.binaryAvailability();
}

QCoro::Task<> ToolPanelProvider::checkAvailability()
{
    // This returns the settings holder's task, so awaiting it waits for that shared look-up.
    return _settings.checkAvailability();
}

QString ToolPanelProvider::failureTitle(Tool tool)
{
    return tool == Tool::ffmpeg ? QCoreApplication::translate("ToolPanelProvider", "FFmpeg 다운로드 실패")
                                : QCoreApplication::translate("ToolPanelProvider", "yt-dlp 다운로드 실패");
}

std::optional<QString> ToolPanelProvider::statusMessage() const
{
    if (!_step)
        return std::nullopt;
    return QCoreApplication::translate("ToolPanelProvider", _step);
}

void ToolPanelProvider::_setStep(const char *step, std::optional<double> progress)
{
    _step = step;
    _installProgress = progress;
    emit changed();
}

QCoro::Task<> ToolPanelProvider::install(Tool tool)
{
    // Without a manager nothing starts, and `_isInstalling` stays false.
    if (_isInstalling || !_manager)
        co_return;
    QPointer<ToolPanelProvider> self(this);
    // The manager's pointer is copied to the frame, so its loss is seen even when the panel is
    // already gone.
    QPointer<DependencyManager> manager = _manager;
    _isInstalling = true;
    std::optional<FailureReason::Explanation> failure;
    try {
        if (tool == Tool::ffmpeg) {
            // ffprobe comes with ffmpeg: a conversion needs both, and the row stands for the pair.
            // One run, so the archive they share is fetched once.
            _setStep(QT_TRANSLATE_NOOP("ToolPanelProvider", "FFmpeg 다운로드 중..."), 0.0);
            manager->beginRun();
            co_await manager->downloadFFmpeg();
            // A panel closed meanwhile starts nothing more.
            if (self && manager) {
                // 0.5 marks the first of the pair as done.
                self->_setStep(QT_TRANSLATE_NOOP("ToolPanelProvider", "FFprobe 다운로드 중..."), 0.5);
                co_await manager->downloadFFprobe();
            }
        } else {
            _setStep(QT_TRANSLATE_NOOP("ToolPanelProvider", "yt-dlp 다운로드 중..."), std::nullopt);
            // Unlike ffmpeg, yt-dlp is fetched outside a run.
            co_await manager->downloadYtDlp();
        }
    } catch (const std::exception &error) {
        failure = FailureReason::explain(error);
    }
    // The ffmpeg run is ended even when the panel has gone, as long as the manager still exists.
    if (manager && tool == Tool::ffmpeg)
        manager->endRun();
    // A result that arrives after the panel has gone is dropped.
    if (!self)
        co_return;
    if (!failure) {
        // The progress of the last step is kept: 0.5 after ffmpeg, none after yt-dlp.
        _setStep(QT_TRANSLATE_NOOP("ToolPanelProvider", "설치 완료"), _installProgress);
        co_await QCoro::sleepFor(_settleDelay);
        if (!self)
            co_return;
        // The look-up goes through the settings holder, so every screen showing availability
        // updates.
        co_await _settings.checkAvailability();
        if (!self)
            co_return;
    } else {
        Diagnostics::print("ToolPanelProvider.install",
                           QStringLiteral("Installation failed: ") + (failure->detail.isEmpty() ? failure->headline : failure->detail));
        emit installationFailed(failureTitle(tool), failure->headline, failure->detail);
        // A slot connected to `installationFailed` may destroy the panel, so it is checked again.
        if (!self)
            co_return;
    }
    _isInstalling = false;
    // Clearing the step emits `changed` after `_isInstalling` is reset, so listeners see both at
    // once.
    _setStep(nullptr, std::nullopt);
}
