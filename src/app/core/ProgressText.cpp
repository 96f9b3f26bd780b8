#include "core/ProgressText.h"

#include "core/ClockText.h"
#include "models/ConvertTask.h"
#include "models/DownloadTask.h"

#include <QCoreApplication>
#include <QStringList>

namespace ProgressText {

namespace {

const QString kSeparator = QStringLiteral(" · ");

} // namespace

QString remaining(std::chrono::seconds eta)
{
    return QCoreApplication::translate("ProgressText", "남은 시간 %1").arg(ClockText::of(eta));
}

QString conversion(const ConvertTask &task)
{
    QStringList parts;
    if (task.startedAt() && task.mediaInfo().duration.count() > 0) {
        const qint64 elapsed = DateTime::now().microsecondsSinceEpoch() - task.startedAt()->microsecondsSinceEpoch();
        if (elapsed > 0) {
            const double speed =
                task.progress() * static_cast<double>(task.mediaInfo().duration.count()) / static_cast<double>(elapsed);
            parts << QStringLiteral("%1x").arg(speed, 0, 'f', 1);
        }
    }
    if (task.eta())
        parts << remaining(std::chrono::duration_cast<std::chrono::seconds>(*task.eta()));
    return parts.join(kSeparator);
}

QString download(const DownloadTask &task)
{
    if (task.status() == DownloadTaskStatus::processing)
        return QCoreApplication::translate("ProgressText", "후처리 중");
    QStringList parts;
    const std::optional<DownloadProgress> &progress = task.progress();
    if (progress) {
        if (const std::optional<QString> speed = progress->speedString())
            parts << *speed;
        if (progress->eta)
            parts << remaining(*progress->eta);
        if (progress->playlistIndex && progress->playlistCount)
            parts << QStringLiteral("%1/%2").arg(*progress->playlistIndex).arg(*progress->playlistCount);
    }
    return parts.join(kSeparator);
}

} // namespace ProgressText
