#pragma once

#include "BatchCommand.h"

#include "models/DownloadOptions.h"
#include "models/DownloadTask.h"

#include <QList>
#include <memory>

class DownloadService;

// virelta download URL… [-o DIR] [--audio] [--format ID] [--quality Q] [--subs] [--no-thumbnail]:
// every address becomes a task of the download service, each with its bar; the service runs as many
// at once as it is allowed to and removes what a cancelled download leaves behind.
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

    // The context's download service, once it is open.
    DownloadService *_service = nullptr;
    // Every task made, in the order of the addresses.
    QList<std::shared_ptr<DownloadTask>> _tasks;
};
