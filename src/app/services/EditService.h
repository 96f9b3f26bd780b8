#pragma once

#include "core/process/ProcessManager.h"
#include "models/EditTask.h"
#include "models/FlipDirection.h"
#include "models/RotateAngle.h"
#include "models/TrimMode.h"

#include <QCoroTask>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class FFmpegWrapper;
class FFprobeWrapper;

// The six fixed editing operations, each one ffmpeg run with a fixed argument list. The caller
// chooses the output path; the service only writes to it. Each operation gives back its task once
// the run has ended, completed (exit code 0 and the output present) or failed with a one-line reason.
class EditService : public QObject {
    Q_OBJECT
public:
    // The ffmpeg runner is kept only to release it in dispose(); the probe is not kept.
    EditService(FFmpegWrapper *ffmpeg, FFprobeWrapper *probe, QObject *parent = nullptr);
    ~EditService() override;

    // Preconditions throw EditServiceException; every later failure ends in a failed task.
    QCoro::Task<std::shared_ptr<EditTask>> trim(QString inputPath, QString outputPath, std::chrono::microseconds start,
                                                std::chrono::microseconds end, TrimMode mode);
    QCoro::Task<std::shared_ptr<EditTask>> merge(QStringList inputPaths, QString outputPath);
    QCoro::Task<std::shared_ptr<EditTask>> changeSpeed(QString inputPath, QString outputPath, double factor);
    QCoro::Task<std::shared_ptr<EditTask>> resize(QString inputPath, QString outputPath, int width, int height,
                                                  bool keepAspect);
    QCoro::Task<std::shared_ptr<EditTask>> rotate(QString inputPath, QString outputPath, RotateAngle angle);
    QCoro::Task<std::shared_ptr<EditTask>> flip(QString inputPath, QString outputPath, FlipDirection direction);

    QCoro::Task<> dispose();

    // Every task made so far, in order of creation.
    const QList<std::shared_ptr<EditTask>> &tasks() const { return _tasks; }

    // Texts of the argument lists, exposed for their tests.
    static QString formatDuration(std::chrono::microseconds duration);
    static QString speedVideoFilter(double factor);
    static QString speedAudioFilter(double factor);
    static QString scaleFilter(int width, int height, bool keepAspect);
    static QString transposeFilter(RotateAngle angle);
    static QString flipFilter(FlipDirection direction);
    static QString concatListContent(const QStringList &inputPaths);

signals:
    // A task when it is made and again when its run has ended.
    void taskChanged(std::shared_ptr<EditTask> task);

private:
    // Builds the arguments once ffmpeg is known; paths arrive in their command-line form, so no
    // name can be read as an option or a protocol.
    using ArgumentBuilder = std::function<QStringList(const QStringList &inputs, const QString &output)>;
    QCoro::Task<std::shared_ptr<EditTask>> runEdit(QStringList inputs, QString outputPath, ArgumentBuilder build,
                                                   bool viaListFile);
    // The filter applied to the video with the audio copied; an empty filter copies both.
    QCoro::Task<std::shared_ptr<EditTask>> runVideoFilter(QString inputPath, QString outputPath, QString filter);
    void publish(const std::shared_ptr<EditTask> &task);

    FFmpegWrapper *_ffmpeg;
    ProcessManager _processManager;
    QList<std::shared_ptr<EditTask>> _tasks;
    bool _disposed = false;
};
