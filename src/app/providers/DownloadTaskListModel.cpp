/*
 * Supplies the row values of download tasks, including the extra roles this list adds: speed,
 * percent, host, request text and delivered name. All of them are computed from the DownloadTask
 * on every read, and customRoleNames gives the extra roles their names for the views.
 */
#include "providers/DownloadTaskListModel.h"

#include "services/DownloadService.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

DownloadTaskListModel::DownloadTaskListModel(DownloadService *service, QObject *parent)
    : TaskListModelOf<DownloadTask>(parent)
{
    follow(service);
}

QString DownloadTaskListModel::hostOf(const QString &url)
{
    // Strict parsing: an invalid address, or one without a host such as a bare word, is returned
    // unchanged.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return url;
    QString host = parsed.host();
    const qsizetype www = host.indexOf(QLatin1String("www."));
    if (www >= 0)
        host.remove(www, 4);
    return host;
}

QString DownloadTaskListModel::requestOf(const DownloadTask &task)
{
    const DownloadOptions &options = task.options();
    // Audio extraction decides first, whatever format id or quality is also set.
    if (options.extractAudio)
        return tr("MP3 오디오");
    // An empty id counts as none and falls through to the quality's label.
    if (options.formatId && !options.formatId->isEmpty()) {
        const QString &id = *options.formatId;
        if (const std::optional<VideoInfo> &info = task.videoInfo()) {
            // Looks the id up among the formats in the information saved with the task. Without
            // that information, or when the id is not among the formats, the bare id is shown.
            const auto it = std::find_if(info->formats.cbegin(), info->formats.cend(),
                                         [&id](const DownloadFormat &format) { return format.formatId == id; });
            if (it != info->formats.cend())
                return it->qualityString();
        }
        return tr("포맷 %1").arg(id);
    }
    return label(options.quality);
}

QVariant DownloadTaskListModel::dataOf(const DownloadTask &task, int role) const
{
    const std::optional<DownloadProgress> &progress = task.progress();
    switch (role) {
    case StatusRole: return enumName(task.status());
    case StatusTextRole: return displayName(task.status());
    // A task with no progress report yet reads as 0.0 rather than empty.
    case ProgressRole: return progress ? progress->progress : 0.0;
    case EtaRole:
        if (!progress || !progress->eta)
            return {};
        // Returns the raw count of the estimate's duration, widened to qint64.
        return QVariant::fromValue(static_cast<qint64>(progress->eta->count()));
    case ErrorMessageRole: return task.error() ? QVariant(*task.error()) : QVariant();
    case FileNameRole: return task.title();
    case InputPathRole: return task.url();
    case OutputPathRole: return task.filePath() ? QVariant(*task.filePath()) : QVariant();
    case SpeedTextRole: {
        const std::optional<QString> speed = progress ? progress->speedString() : std::nullopt;
        return speed ? QVariant(*speed) : QVariant();
    }
    case PercentRole: return task.progressPercent();
    case HostRole: return hostOf(task.url());
    case RequestRole: return requestOf(task);
    // Gives only the file name part of the delivered path.
    case DeliveredNameRole: return task.filePath() ? QVariant(QFileInfo(*task.filePath()).fileName()) : QVariant();
    default: return {};
    }
}

QHash<int, QByteArray> DownloadTaskListModel::customRoleNames() const
{
    QHash<int, QByteArray> names;
    names.insert(SpeedTextRole, "speedText");
    names.insert(PercentRole, "percent");
    names.insert(HostRole, "host");
    names.insert(RequestRole, "request");
    names.insert(DeliveredNameRole, "deliveredName");
    return names;
}
