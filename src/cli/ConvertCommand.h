#pragma once

#include "BatchCommand.h"

#include "models/ConvertSettings.h"
#include "models/ConvertTask.h"

#include <QList>
#include <memory>

class ConvertService;
class TaskQueueService;

// virelta convert FILE… [--preset P] [--container C] [--video-codec V]
// [--crf N | --video-bitrate N | --target-size MB] [--resolution R] [--speed-preset P]
// [--hw-accel H] [--two-pass] [--audio-codec A] [--audio-bitrate N] [-o DIR] [--jobs N]: one
// conversion task per file,
// created by the convert service (which names the output as the window does) and run through
// the task queue, at most --jobs at a time (default: the "maxConcurrentTasks" setting).
class ConvertCommand : public BatchCommand {
    Q_OBJECT
public:
    explicit ConvertCommand(Console &console, QObject *parent = nullptr);
    ~ConvertCommand() override;

    QCoro::Task<int> run(QStringList words) override;
    QCoro::Task<> interrupt() override;

private:
    static ConvertSettings settingsFrom(const class CommandLine &line);
    void onTask(const std::shared_ptr<ConvertTask> &task);
    void record(const ConvertTask &task);

    // The context's services, once it is open.
    ConvertService *_convertService = nullptr;
    TaskQueueService *_queue = nullptr;
    // Every task made, in the order of the files.
    QList<std::shared_ptr<ConvertTask>> _tasks;
    // A file was refused for a target size it cannot be brought to (exit status: usage).
    bool _targetRefused = false;
};
