#pragma once

#include "BatchCommand.h"

#include "models/ConvertSettings.h"
#include "models/ConvertTask.h"

#include <QList>
#include <memory>

class ConvertService;
class FFmpegWrapper;
class FFprobeWrapper;
class TaskQueueService;

// virelta convert FILE… [--preset P] [--container C] [--video-codec V] [--crf N]
// [--audio-codec A] [--audio-bitrate N] [-o DIR] [--jobs N]: one conversion task per file,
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

    std::unique_ptr<FFmpegWrapper> _ffmpeg;
    std::unique_ptr<FFprobeWrapper> _ffprobe;
    std::unique_ptr<ConvertService> _convertService;
    std::unique_ptr<TaskQueueService> _queue;
    // Every task made, in the order of the files.
    QList<std::shared_ptr<ConvertTask>> _tasks;
};
