#pragma once

#include "Command.h"

#include "models/DownloadOptions.h"
#include "models/DownloadTask.h"

#include <QList>
#include <QSet>
#include <memory>
#include <optional>

class DownloadService;
class ProgressPrinter;

// virelta download URL… [-o DIR] [--audio] [--format ID] [--quality Q] [--subs] [--no-thumbnail]:
// every address becomes a task of the download service, all running at once, each with its bar.
class DownloadCommand : public Command {
    Q_OBJECT
public:
    explicit DownloadCommand(Console &console, QObject *parent = nullptr);
    ~DownloadCommand() override;

    QCoro::Task<int> run(QStringList words) override;
    QCoro::Task<> interrupt() override;

signals:
    // Every task made has ended (completed, failed or cancelled).
    void allFinished();

private:
    struct Entry {
        QString url;
        std::shared_ptr<DownloadTask> task;
        std::optional<TaskOutcome> outcome;
        // Every file the tool said it was writing, for removing what a cancel leaves behind.
        QSet<QString> files;
    };

    DownloadOptions optionsFrom(const class CommandLine &line) const;
    void onTask(const std::shared_ptr<DownloadTask> &task);
    void record(Entry &entry, const TaskOutcome &outcome);
    Entry *find(const QString &taskId);
    bool everyTaskEnded() const;
    RunSummary summary() const;
    // yt-dlp's ".part", ".ytdl" and fragment files, and the merger's ".temp" file.
    static void removePartialFiles(const QSet<QString> &files);

    std::unique_ptr<DownloadService> _service;
    ProgressPrinter *_printer = nullptr;
    QList<Entry> _entries;
    bool _submitting = false;
    bool _json = false;
};
