#pragma once

#include "BatchCommand.h"

#include "models/DownloadOptions.h"
#include "models/DownloadTask.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>

class DownloadService;

// virelta download URL… [-o DIR] [--audio] [--format ID] [--quality Q] [--subs] [--no-thumbnail]:
// every address becomes a task of the download service, all running at once, each with its bar.
class DownloadCommand : public BatchCommand {
    Q_OBJECT
public:
    explicit DownloadCommand(Console &console, QObject *parent = nullptr);
    ~DownloadCommand() override;

    QCoro::Task<int> run(QStringList words) override;
    QCoro::Task<> interrupt() override;

private:
    DownloadOptions optionsFrom(const class CommandLine &line) const;
    void onTask(const std::shared_ptr<DownloadTask> &task);
    void record(const DownloadTask &task);
    // yt-dlp's ".part", ".ytdl" and fragment files, and the merger's ".temp" file.
    static void removePartialFiles(const QSet<QString> &files);

    // The context's download service, once it is open.
    DownloadService *_service = nullptr;
    // Every task made, in the order of the addresses.
    QList<std::shared_ptr<DownloadTask>> _tasks;
    // Task identifier -> every file the tool said it was writing, for what a cancel leaves behind.
    QHash<QString, QSet<QString>> _files;
};
