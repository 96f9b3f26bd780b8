#pragma once

#include "core/process/ProcessManager.h"
#include "core/ytdlp/YtDlpProgressParser.h"
#include "models/DownloadOptions.h"
#include "models/DownloadProgress.h"
#include "models/VideoInfo.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QObject>
#include <map>
#include <memory>
#include <optional>

// The only place that starts yt-dlp: finds it once, asks it for a video's information and runs
// downloads as streams of progress events, each under a task identifier that also names its
// process in this runner's own ProcessManager.
//
class ToolLocator;

// Every run ignores yt-dlp's configuration files and starts in the application's temporary
// folder: the arguments built here are the whole command, and a stray "yt-dlp.conf" wherever the
// application was started cannot add options. The address always follows "--", so it is never
// read as an option.
class YtDlpWrapper : public QObject {
    Q_OBJECT
public:
    // Looks yt-dlp up through ToolLocator::standard().
    explicit YtDlpWrapper(QObject *parent = nullptr);
    // Looks yt-dlp up through `tools`, which must outlive the runner.
    explicit YtDlpWrapper(ToolLocator &tools, QObject *parent = nullptr);
    ~YtDlpWrapper() override;

    // Looks the tool up (only here: a tool installed later is seen after a restart) and reads its
    // version; a failing version query is ignored.
    QCoro::Task<> initialize();
    const std::optional<QString> &ytDlpPath() const { return _ytDlpPath; }
    const std::optional<QString> &version() const { return _version; }

    // YtDlpException "yt-dlp is not available", "Failed to get video info: {stderr}" or
    // "Failed to parse video info: {error}".
    QCoro::Task<VideoInfo> getInfo(QString url);

    // Starts when first iterated. Every event the progress parser finds in the tool's output, then
    // one final event: `completed` with the produced file as its filename, or `failed` (with the
    // error the tool reported, else "Download failed") when the tool exited with an error or
    // printed an "ERROR:" line. A start failure is thrown out of the iteration. After cancel() the
    // stream delivers nothing more and ends when the process has exited.
    // With a `temporaryFolder`, the tool keeps its partial files (".part", ".ytdl", fragments, the
    // merger's and the converters' intermediate files) there and moves only finished files to the
    // template's folder.
    QCoro::AsyncGenerator<DownloadProgress> download(QString url, QString outputTemplate, DownloadOptions options,
                                                     QString taskId, QString temporaryFolder = QString());

    // Stops delivering the download's events, then kills its process (SIGTERM, SIGKILL after the
    // grace period); the stream ends once the process is gone. True when a running process was
    // signalled, or when the process was still starting (it is stopped as soon as it exists).
    // False when the tool has already ended: its last event is still delivered.
    QCoro::Task<bool> cancel(QString taskId);
    // cancel() for every download being listened to, one after the other.
    QCoro::Task<> cancelAll();

    // Whether a download under this identifier is being followed.
    bool isTracking(const QString &taskId) const { return _subscriptions.contains(taskId); }
    ProcessManager &processManager() { return _processManager; }

    static QStringList infoArguments(const QString &url);
    static QStringList downloadArguments(const QString &url, const QString &outputTemplate,
                                         const DownloadOptions &options, const QString &temporaryFolder = QString());
    // "--replace-in-metadata title …" for each character yt-dlp would widen in a file name.
    static QStringList titleReplacements();

private:
    // What cancel() leaves for the running download to see.
    struct Subscription {
        bool cancelled = false;
    };

    void prepareRun();
    void forget(const QString &taskId, const Subscription *subscription);

    ProcessManager _processManager;
    ToolLocator *_tools = nullptr;
    std::optional<QString> _ytDlpPath;
    std::optional<QString> _version;
    std::map<QString, std::shared_ptr<Subscription>> _subscriptions;
    std::map<QString, std::shared_ptr<YtDlpProgressParser>> _parsers;
};
