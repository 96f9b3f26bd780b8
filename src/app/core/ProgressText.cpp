/*
 * Builds the progress strings for conversion and download tasks by joining each known part with a
 * middle dot. Durations are split into hours, minutes and seconds and worded through translate.
 */
#include "core/ProgressText.h"

#include "models/ConvertTask.h"
#include "models/DownloadTask.h"

#include <QCoreApplication>
#include <QStringList>

namespace ProgressText {

namespace {

const QString kSeparator = QStringLiteral(" · ");

// A duration in whole hours, the minutes past them, and the seconds past the whole minutes.
struct Parts {
    qint64 hours;
    qint64 minutes;
    qint64 seconds;
};

Parts split(std::chrono::seconds duration)
{
    const qint64 total = duration.count();
    const qint64 minutes = total / 60;
    // For example, 3725 s gives minutes 62 and hours 1, so 62 - 60 = 2 minutes past the hour and
    // 3725 - 3720 = 5 seconds.
    return Parts{total / 3600, minutes - 60 * (total / 3600), total - 60 * minutes};
}

} // namespace

QString koreanDuration(std::chrono::seconds duration)
{
    const Parts p = split(duration);
    // Over an hour the seconds are dropped; under a minute only the seconds show.
    if (p.hours > 0)
        return QCoreApplication::translate("ProgressText", "%1시간 %2분").arg(p.hours).arg(p.minutes);
    if (p.minutes < 1)
        return QCoreApplication::translate("ProgressText", "%1초").arg(p.seconds);
    return QCoreApplication::translate("ProgressText", "%1분 %2초").arg(p.minutes).arg(p.seconds);
}

QString remainingTime(std::chrono::seconds eta)
{
    return QCoreApplication::translate("ProgressText", "남은 시간: %1").arg(koreanDuration(eta));
}

QString pass(const ConvertPass &pass)
{
    if (pass.refit)
        return QCoreApplication::translate("ProgressText", "크기 맞추는 중 (재인코딩)");
    return QCoreApplication::translate("ProgressText", "%1/%2 패스").arg(pass.number).arg(pass.count);
}

QString conversion(const ConvertTask &task)
{
    QStringList parts;
    if (task.pass())
        parts << pass(*task.pass());
    if (task.startedAt() && task.mediaInfo().duration.count() > 0) {
        // Speed divides the media time done (progress times the duration's count) by the
        // microseconds elapsed. For example, progress 0.5 of a count of 60000000 after 10000000 µs
        // gives 3.0x.
        const qint64 elapsed = DateTime::now().microsecondsSinceEpoch() - task.startedAt()->microsecondsSinceEpoch();
        // A clock at or before the start time would divide by zero or give a negative speed, so
        // the part is left out.
        if (elapsed > 0) {
            const double speed =
                task.progress() * static_cast<double>(task.mediaInfo().duration.count()) / static_cast<double>(elapsed);
            parts << QStringLiteral("%1x").arg(speed, 0, 'f', 1);
        }
    }
    if (task.eta())
        parts << remainingTime(std::chrono::duration_cast<std::chrono::seconds>(*task.eta()));
    // With no known part the result is an empty string.
    return parts.join(kSeparator);
}

QString download(const DownloadTask &task)
{
    // While post-processing, this replaces every other detail.
    if (task.status() == DownloadTaskStatus::processing)
        return QCoreApplication::translate("ProgressText", "후처리 중");
    QStringList parts;
    const std::optional<DownloadProgress> &progress = task.progress();
    if (progress) {
        if (const std::optional<QString> speed = progress->speedString())
            parts << *speed;
        if (progress->eta)
            parts << remainingTime(*progress->eta);
        // The playlist position shows only when both the index and the count are known.
        if (progress->playlistIndex && progress->playlistCount)
            parts << QStringLiteral("%1/%2").arg(*progress->playlistIndex).arg(*progress->playlistCount);
    }
    return parts.join(kSeparator);
}

} // namespace ProgressText
