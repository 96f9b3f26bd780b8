#pragma once

#include "core/process/ProcessManager.h"
#include "models/EditTask.h"
#include "models/FlipDirection.h"
#include "models/MergePlan.h"
#include "models/RotateAngle.h"
#include "models/TrimMode.h"
#include "services/JobQueue.h"
#include "services/TaskChangeBatcher.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class MediaProbeCache;
class RunLedger;
class FFmpegWrapper;
class FFprobeWrapper;


// The six fixed editing operations, each one ffmpeg run with a fixed argument list. The caller
// chooses the output path. Each operation makes its task, publishes it (taskAdded) and gives it
// back once the run has ended: completed (exit code 0 and the output in place), failed with a
// one-line reason, or cancelled through cancel/cancelAll.
//
// The output is written to a temporary file beside it and moved into place only on success (see
// OutputFile): a failed or cancelled edit leaves no output and never touches a file that was
// there. An existing output is replaced only with `overwrite`; an output that is one of the
// inputs is refused.
//
// A run has no fixed time limit: it is ended (failed) only when ffmpeg has printed nothing for the
// stall limit, so a long edit of a long film finishes.
class EditService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kDefaultStallLimit{120};

    // The ffmpeg runner is kept only to release it in dispose(); the probe tells the length of
    // the inputs so progress can be reported (none without it).
    EditService(FFmpegWrapper *ffmpeg, FFprobeWrapper *probe, QObject *parent = nullptr);
    ~EditService() override;

    // Refusals throw EditServiceException before any task is made: a merge of fewer than two
    // files, a speed outside 0.25..4, an output that is one of the inputs, an existing output
    // without `overwrite`. Every later failure ends in a failed task.
    QCoro::Task<std::shared_ptr<EditTask>> trim(QString inputPath, QString outputPath, std::chrono::microseconds start,
                                                std::chrono::microseconds end, TrimMode mode, bool overwrite = false);
    // Files whose streams match are joined by copying them; otherwise they are encoded again to
    // the first file's format (see mergePlan).
    QCoro::Task<std::shared_ptr<EditTask>> merge(QStringList inputPaths, QString outputPath, bool overwrite = false);
    // How merge() would join these files, told before it runs so the user can be warned of a
    // slow merge. Never throws: a file that cannot be probed gives a plan that copies.
    QCoro::Task<MergePlan> mergePlan(QStringList inputPaths);
    QCoro::Task<std::shared_ptr<EditTask>> changeSpeed(QString inputPath, QString outputPath, double factor,
                                                       bool overwrite = false);
    QCoro::Task<std::shared_ptr<EditTask>> resize(QString inputPath, QString outputPath, int width, int height,
                                                  bool keepAspect, bool overwrite = false);
    QCoro::Task<std::shared_ptr<EditTask>> rotate(QString inputPath, QString outputPath, RotateAngle angle,
                                                  bool overwrite = false);
    QCoro::Task<std::shared_ptr<EditTask>> flip(QString inputPath, QString outputPath, FlipDirection direction,
                                                bool overwrite = false);

    // Stops the edit's ffmpeg (also one still starting) and returns once it has exited: true when
    // the edit was running. Its task ends cancelled, with no output left.
    QCoro::Task<bool> cancel(QString taskId);
    QCoro::Task<> cancelAll();

    // Where a lossless trim from `start` really begins: the last key frame of the input's video at
    // or before it (see FFprobeWrapper::keyFrameAtOrBefore); none when it cannot be told.
    QCoro::Task<std::optional<std::chrono::microseconds>> keyFrameAtOrBefore(QString inputPath,
                                                                             std::chrono::microseconds start);

    // What the probe tells of an input (through the probe cache when set), so a screen can show
    // a clip's length and check its choices against it. Throws FFprobeException when the file
    // cannot be probed.
    QCoro::Task<MediaInfo> probeInput(QString path);

    // Probe results kept by the application, used for an edit's length; none: the probe runs.
    void setProbeCache(MediaProbeCache *cache) { _probeCache = cache; }

    // Where edits started without a chosen output are written (the user's
    // "defaultOutputDirectory"); none or blank: beside their input. See EditOutputPath.
    void setDefaultOutputDirectory(std::optional<QString> directory);
    const std::optional<QString> &defaultOutputDirectory() const { return _defaultOutputDirectory; }

    // How long ffmpeg may print nothing before its run is ended as stalled.
    void setStallLimit(std::chrono::milliseconds limit) { _stallLimit = limit; }

    // The application's scheduler: an edit waits (status waiting) until it gives the turn. A
    // service made on its own has a scheduler of its own without a practical limit.
    void setJobQueue(JobQueue *jobs) { _jobs = jobs ? jobs : _ownJobs; }
    // Where a run notes its temporary output before ffmpeg starts, so a crash leaves nothing.
    void setRunLedger(std::shared_ptr<RunLedger> ledger) { _ledger = std::move(ledger); }

    QCoro::Task<> dispose();

    // Every task made so far, in order of creation, until removed.
    QList<std::shared_ptr<EditTask>> tasks() const { return _tasks; }
    std::shared_ptr<EditTask> task(const QString &taskId) const;
    // Forget finished tasks (a running one stays).
    void removeTask(const QString &taskId);
    void clearCompletedTasks();

    // Texts of the argument lists, exposed for their tests.
    static QString formatDuration(std::chrono::microseconds duration);
    static QString speedVideoFilter(double factor);
    static QString speedAudioFilter(double factor);
    static QString scaleFilter(int width, int height, bool keepAspect);
    static QString transposeFilter(RotateAngle angle);
    static QString flipFilter(FlipDirection direction);
    static QString concatListContent(const QStringList &inputPaths);

signals:
    // A task when it is made and again when its run has ended (the activity log listens).
    void taskStream(std::shared_ptr<EditTask> task);

    // Structural events of tasks() for lists (see TaskListModel).
    void taskAdded(std::shared_ptr<EditTask> task);
    void taskAboutToBeRemoved(QString taskId);
    void taskRemoved(QString taskId);
    void tasksChanged(QStringList taskIds);

private:
    // What one operation runs. Paths reach `build` in their command-line form, so no name can be
    // read as an option or a protocol.
    using ArgumentBuilder = std::function<QStringList(const QStringList &inputs, const QString &output)>;
    struct Job {
        QString operation;
        QStringList inputs;
        QString outputPath;
        bool overwrite = false;
        ArgumentBuilder build;
        bool viaListFile = false;
        // The length of the result when known up front (a trim); else the inputs' total length
        // divided by `speed`.
        std::optional<std::chrono::microseconds> length;
        double speed = 1.0;
        // The inputs' total length when it is known already (a merge probed them to plan).
        std::optional<std::chrono::microseconds> inputsLength;
    };
    QCoro::Task<std::shared_ptr<EditTask>> runEdit(Job job);
    QCoro::Task<> runFFmpeg(std::shared_ptr<EditTask> task, Job job);
    // The inputs' total length and the result's expected one; zero where a probe could not tell.
    struct Measure {
        std::chrono::microseconds inputs{0};
        std::chrono::microseconds result{0};
    };
    QCoro::Task<Measure> measure(Job job);
    // The filter applied to the video with the audio copied; an empty filter copies both.
    QCoro::Task<std::shared_ptr<EditTask>> runVideoFilter(QString operation, QString inputPath, QString outputPath,
                                                          QString filter, bool overwrite);
    void publish(const std::shared_ptr<EditTask> &task);
    JobQueue *_jobQueue() const { return _jobs ? _jobs.data() : _ownJobs; }
    void _removePartFile(const QString &taskId);
    FFprobeWrapper &_resultProbe();

    FFmpegWrapper *_ffmpeg;
    FFprobeWrapper *_probe;
    std::shared_ptr<RunLedger> _ledger;
    JobQueue *_ownJobs;
    QPointer<JobQueue> _jobs;
    MediaProbeCache *_probeCache = nullptr;
    std::optional<QString> _defaultOutputDirectory;
    // The probe that checks results when the service was given none.
    std::unique_ptr<FFprobeWrapper> _ownProbe;
    ProcessManager _processManager;
    QList<std::shared_ptr<EditTask>> _tasks;
    // Task identifier -> the temporary output its running edit writes.
    QHash<QString, QString> _partFiles;
    TaskChangeBatcher _changes;
    std::chrono::milliseconds _stallLimit = kDefaultStallLimit;
    bool _disposed = false;
};
