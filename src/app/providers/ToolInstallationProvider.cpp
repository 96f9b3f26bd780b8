/*
 * Runs the installation dialog's three downloads in sequence and keeps status, progress and error
 * texts, notifying through `changed`. The dependency manager is held weakly, and `manager()`
 * throws if it is gone. The sequence runs at most once per holder. If it reaches the end, it stops
 * installing with either a completion message and full progress, or an error text and its tool
 * tip.
 */
#include "providers/ToolInstallationProvider.h"

#include "core/Diagnostics.h"
#include "core/FailureReason.h"
#include "core/VireltaException.h"
#include "services/DependencyManager.h"

ToolInstallationProvider::ToolInstallationProvider(DependencyManager *manager, QObject *parent)
    : QObject(parent), _manager(manager), _status(tr("준비 중..."))
{
}

DependencyManager &ToolInstallationProvider::manager() const
{
    // Each step reaches the manager through this check instead of using the weak pointer directly.
    if (!_manager)
        throw PlainException(QStringLiteral("The dependency manager is gone"));
    return *_manager;
}

void ToolInstallationProvider::setStep(const QString &status, std::optional<double> progress)
{
    _status = status;
    _progress = progress;
    emit changed();
}

QCoro::Task<> ToolInstallationProvider::install()
{
    if (_started)
        co_return;
    _started = true;

    // The holder may be destroyed while a step runs (its dialog went away): after every step
    // nothing of it is touched unless it is still there.
    QPointer<ToolInstallationProvider> self(this);
    std::optional<FailureReason::Explanation> failure;
    // One run: ffmpeg and ffprobe from the same archive fetch it once.
    manager().beginRun();
    try {
        // The first step keeps the progress already held; the later steps report none.
        setStep(tr("FFmpeg 다운로드 중... (약 25MB)"), _progress);
        co_await manager().downloadFFmpeg();
        if (!self)
            co_return;
        setStep(tr("FFprobe 다운로드 중..."), std::nullopt);
        co_await manager().downloadFFprobe();
        if (!self)
            co_return;
        setStep(tr("yt-dlp 다운로드 중..."), std::nullopt);
        co_await manager().downloadYtDlp();
    } catch (const std::exception &e) {
        // An exception from any step skips the remaining downloads; only the explanation is kept.
        failure = FailureReason::explain(e);
    }
    // This check covers both a holder destroyed during the last download and one destroyed before
    // a failure was caught.
    if (!self)
        co_return;
    manager().endRun();
    if (!failure) {
        _status = tr("모든 설치가 완료되었습니다!");
        // Full progress is set only on success; a failure leaves the last step's progress unset.
        _progress = 1.0;
    } else {
        Diagnostics::print("ToolInstallationProvider.install",
                           QStringLiteral("Installation failed: ") + (failure->detail.isEmpty() ? failure->headline : failure->detail));
        _error = tr("설치 실패: %1").arg(failure->headline);
        _errorDetail = FailureReason::toolTip(*failure);
    }
    // A single notice carries the outcome, the end of installing and the final texts together.
    _isInstalling = false;
    emit changed();
}
