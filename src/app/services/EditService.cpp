/*
 * Runs ffmpeg edits as EditTask objects. Each public operation fills a Job with its inputs, output
 * path and an argument builder. runEdit() checks the output, then registers and publishes the
 * task. runFFmpeg() waits for a turn on the JobQueue, writes to a part file through OutputFile,
 * checks disk space and streams progress. It commits the result only when the probe of ResultCheck
 * gives no reason against it. A cancel withdraws a waiting task from the queue or kills a running
 * one through the process manager, and _partFiles lets it delete the part file at once.
 */
#include "services/EditService.h"

#include "core/Diagnostics.h"
#include "core/DiskSpace.h"
#include "core/ExceptionText.h"
#include "core/OutputFile.h"
#include "core/ffmpeg/FFmpegErrorParser.h"
#include "core/ffmpeg/FFmpegFileArgument.h"
#include "core/ffmpeg/FFmpegProgressParser.h"
#include "core/ffmpeg/FFmpegRun.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "core/ffmpeg/MergeCompatibility.h"
#include "core/ffmpeg/OutputSizeEstimate.h"
#include "core/ffmpeg/ResultCheck.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "models/Limits.h"
#include "services/EditOutputPath.h"
#include "services/EditServiceException.h"
#include "services/JobQueue.h"
#include "services/RunLedger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <cmath>

namespace {

// Every list starts the same way: overwrite without asking, no banner.
QStringList head()
{
    QStringList args;
    args << QStringLiteral("-y") << QStringLiteral("-hide_banner");
    return args;
}

QStringList copyArguments(const QString &in, const QString &out)
{
    QStringList args = head();
    // Copies every stream unchanged; used when the filter is empty, e.g. a rotation of
    // RotateAngle::none.
    args << QStringLiteral("-i") << in << QStringLiteral("-c") << QStringLiteral("copy") << out;
    return args;
}

QStringList videoFilterArguments(const QString &in, const QString &filter, const QString &out)
{
    QStringList args = head();
    // Only the video is filtered; the audio is copied as it is.
    args << QStringLiteral("-i") << in << QStringLiteral("-vf") << filter << QStringLiteral("-c:a")
         << QStringLiteral("copy") << out;
    return args;
}

} // namespace

// _jobs starts at the service's own queue, which is a child of the service.
EditService::EditService(FFmpegWrapper *ffmpeg, FFprobeWrapper *probe, QObject *parent)
    : QObject(parent), _ffmpeg(ffmpeg), _probe(probe), _ownJobs(new JobQueue(Limits::kMaxConcurrentTasks, this)),
      _jobs(_ownJobs)
{
    // Identifiers noted by publish() and by progress reach listeners as one tasksChanged per
    // flush.
    connect(&_changes, &TaskChangeBatcher::flushed, this, &EditService::tasksChanged);
}

EditService::~EditService() = default;

// Prefers the given probe, then the ffmpeg runner's, and only then makes one of its own, which is
// kept for later calls.
FFprobeWrapper &EditService::_resultProbe()
{
    if (_probe)
        return *_probe;
    if (_ffmpeg)
        return _ffmpeg->probe();
    if (!_ownProbe)
        _ownProbe = std::make_unique<FFprobeWrapper>();
    return *_ownProbe;
}

void EditService::setDefaultOutputDirectory(std::optional<QString> directory)
{
    // A blank folder is stored as none, so none and blank behave the same.
    if (directory && directory->trimmed().isEmpty())
        directory.reset();
    _defaultOutputDirectory = std::move(directory);
}

QString EditService::formatDuration(std::chrono::microseconds duration)
{
    // Truncated to whole milliseconds: 3 723 456 789 µs gives 3 723 456 ms, shown as
    // "01:02:03.456". Hours are not capped at two digits.
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    const qint64 hours = ms / 3'600'000;
    const qint64 minutes = (ms / 60'000) % 60;
    const qint64 seconds = (ms / 1000) % 60;
    const qint64 millis = ms % 1000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

QString EditService::speedVideoFilter(double factor)
{
    // Timestamps are divided by the factor: 2.0 gives "setpts=0.5000*PTS", and 0.5 gives
    // "setpts=2.0000*PTS".
    return QStringLiteral("setpts=") + QString::number(1.0 / factor, 'f', 4) + QStringLiteral("*PTS");
}

QString EditService::speedAudioFilter(double factor)
{
    // atempo accepts 0.5 to 2.0 per filter, so larger changes are chained.
    QStringList chain;
    // For example, 8.0 halves to 4.0 and then 2.0, giving "atempo=2.0,atempo=2.0,atempo=2.0"; 0.25
    // gives "atempo=0.5,atempo=0.5".
    double x = factor;
    while (x > 2.0) {
        chain << QStringLiteral("atempo=2.0");
        x /= 2.0;
    }
    while (x < 0.5) {
        chain << QStringLiteral("atempo=0.5");
        x *= 2.0;
    }
    QString last = QString::number(x, 'g', QLocale::FloatingPointShortest);
    // A whole number such as 2 prints as "2" and gets ".0"; a number in exponent form is left as
    // it is.
    if (!last.contains(QLatin1Char('.')) && !last.contains(QLatin1Char('e')))
        last += QStringLiteral(".0");
    chain << QStringLiteral("atempo=") + last;
    return chain.join(QLatin1Char(','));
}

QString EditService::scaleFilter(int width, int height, bool keepAspect)
{
    const QString w = QString::number(width);
    const QString h = QString::number(height);
    if (!keepAspect)
        return QStringLiteral("scale=%1:%2").arg(w, h);
    // Scales down to fit inside width×height and pads the rest evenly on both sides, so a wide
    // input in a square box gets equal bands above and below.
    return QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease,pad=%1:%2:(ow-iw)/2:(oh-ih)/2").arg(w, h);
}

QString EditService::transposeFilter(RotateAngle angle)
{
    // transpose=1 turns clockwise and 2 counterclockwise; 180° is two counterclockwise turns.
    switch (angle) {
    case RotateAngle::cw90: return QStringLiteral("transpose=1");
    case RotateAngle::ccw90: return QStringLiteral("transpose=2");
    case RotateAngle::cw180: return QStringLiteral("transpose=2,transpose=2");
    case RotateAngle::none: break;
    }
    return {};
}

QString EditService::flipFilter(FlipDirection direction)
{
    switch (direction) {
    case FlipDirection::horizontal: return QStringLiteral("hflip");
    case FlipDirection::vertical: return QStringLiteral("vflip");
    case FlipDirection::both: return QStringLiteral("hflip,vflip");
    case FlipDirection::none: break;
    }
    // No flip gives an empty filter, which runVideoFilter() turns into a plain stream copy.
    return {};
}

QString EditService::concatListContent(const QStringList &inputPaths)
{
    QStringList lines;
    for (const QString &path : inputPaths) {
        QString quoted = path;
        // Each quote is closed, escaped and reopened, the concat list's quoting: "it's.mp4"
        // becomes file 'it'\''s.mp4'.
        quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        lines << QStringLiteral("file '") + quoted + QLatin1Char('\'');
    }
    return lines.join(QLatin1Char('\n'));
}

void EditService::publish(const std::shared_ptr<EditTask> &task)
{
    // After dispose(), runs still winding up call here but no signal goes out.
    if (_disposed)
        return;
    emit taskStream(task);
    _changes.note(task->id());
}

std::shared_ptr<EditTask> EditService::task(const QString &taskId) const
{
    for (const auto &task : _tasks) {
        if (task->id() == taskId)
            return task;
    }
    return nullptr;
}

void EditService::removeTask(const QString &taskId)
{
    // Only a finished task with that identifier is removed; an unknown or running one stays.
    _changes.removeWhere(this, _tasks, [&](const EditTask &task) { return task.id() == taskId && task.isFinished(); });
}

void EditService::clearCompletedTasks()
{
    _changes.removeWhere(this, _tasks, [](const EditTask &task) { return task.isFinished(); });
}

QCoro::Task<bool> EditService::cancel(QString taskId)
{
    const std::shared_ptr<EditTask> known = task(taskId);
    // Unknown and finished tasks give false without touching the queue.
    if (!known || known->isFinished())
        co_return false;
    // Still waiting for its turn: it leaves the line and its run ends cancelled.
    if (_jobQueue()->withdraw(taskId))
        co_return true;
    // Also an edit whose ffmpeg is still starting: the process runner holds the stop until then.
    // Its output is thrown away, so the stop is immediate.
    QPointer<EditService> self(this);
    const bool stopped = co_await _processManager.killNow(taskId);
    // The service may be gone after the await; the part file is removed only while it still
    // exists.
    if (stopped && self)
        self->_removePartFile(taskId);
    co_return stopped;
}

QCoro::Task<> EditService::cancelAll()
{
    for (const auto &task : std::as_const(_tasks)) {
        // A withdrawn task's turn comes back refused, so its run ends it cancelled.
        if (task->status() == EditTaskStatus::waiting)
            _jobQueue()->withdraw(task->id());
    }
    // Taken before the kill, while each running task still has its entry; the runs drop their
    // entries as they wind up.
    const QStringList running = _partFiles.keys();
    QPointer<EditService> self(this);
    co_await _processManager.killAll();
    if (!self)
        co_return;
    for (const QString &taskId : running)
        _removePartFile(taskId);
}

void EditService::_removePartFile(const QString &taskId)
{
    // The run removes it too when it winds up; a caller about to quit may not wait for that.
    const QString path = _partFiles.take(taskId);
    if (!path.isEmpty())
        QFile::remove(path);
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::runEdit(Job job)
{
    // The output is checked before any task exists, so a refusal throws with nothing registered or
    // published.
    if (const std::optional<QString> reason = OutputFile::refusal(job.outputPath, job.inputs, job.overwrite))
        throw EditServiceException(*reason);
    auto task = std::make_shared<EditTask>(job.operation, job.inputs, job.outputPath);
    _tasks.append(task);
    emit taskAdded(task);
    publish(task);

    QPointer<EditService> self(this);
    // Awaited to its end, so the task handed back already holds the state the run left it in.
    co_await runFFmpeg(task, std::move(job));
    if (self) {
        Diagnostics::print("EditService.run", task->toString());
        publish(task);
    }
    co_return task;
}

QCoro::Task<std::optional<std::chrono::microseconds>> EditService::keyFrameAtOrBefore(QString inputPath,
                                                                                      std::chrono::microseconds start)
{
    // The cache is asked first; with neither cache nor probe, no key frame is known.
    if (_probeCache)
        co_return co_await _probeCache->keyFrameAtOrBefore(inputPath, start);
    if (!_probe)
        co_return std::nullopt;
    co_return co_await _probe->keyFrameAtOrBefore(inputPath, start);
}

QCoro::Task<MediaInfo> EditService::probeInput(QString path)
{
    if (_probeCache)
        co_return co_await _probeCache->probe(path);
    co_return co_await _resultProbe().probe(path);
}

QCoro::Task<MergePlan> EditService::mergePlan(QStringList inputPaths)
{
    MergePlan plan;
    QPointer<EditService> self(this);
    for (const QString &input : inputPaths) {
        try {
            QCoro::Task<MediaInfo> probing = probeInput(input);
            MediaInfo info = co_await std::move(probing);
            plan.inputs << info;
        } catch (const std::exception &error) {
            // Without the facts of every file, the merge is left to the concat demuxer as it was.
            Diagnostics::print("EditService.mergePlan", ExceptionText::of(error));
            co_return MergePlan();
        }
        // If the service was destroyed during the probe, an empty plan comes back.
        if (!self)
            co_return MergePlan();
    }
    plan.differences = MergeCompatibility::differences(plan.inputs);
    co_return plan;
}

QCoro::Task<EditService::Measure> EditService::measure(Job job)
{
    Measure measured;
    // A length the caller already knows, such as a merge plan's total, spares probing the inputs
    // again.
    if (job.inputsLength) {
        measured.inputs = *job.inputsLength;
    } else if (_probe || _probeCache) {
        for (const QString &input : job.inputs) {
            try {
                MediaInfo info;
                if (_probeCache)
                    info = co_await _probeCache->probe(input);
                else
                    info = co_await _probe->probe(input);
                measured.inputs += info.duration;
            } catch (const std::exception &error) {
                // Without the length the edit still runs; it only cannot tell how far it is.
                Diagnostics::print("EditService.measure", ExceptionText::of(error));
                // One unreadable input zeroes the sum rather than leaving a partial length.
                measured.inputs = std::chrono::microseconds(0);
                break;
            }
        }
    }
    // Without a set result length, it follows from the speed: 60 s of input at factor 2.0 gives 30
    // s.
    if (job.length)
        measured.result = *job.length;
    else
        measured.result =
            std::chrono::microseconds(std::llround(static_cast<double>(measured.inputs.count()) / job.speed));
    co_return measured;
}

QCoro::Task<> EditService::runFFmpeg(std::shared_ptr<EditTask> task, Job job)
{
    const QString taskId = task->id();
    const QPointer<EditService> self(this);
    // Its turn among every tool run of the application; a cancel meanwhile withdraws it.
    const QPointer<JobQueue> jobs(_jobQueue());
    // False when a cancel withdrew the task while it waited.
    const bool granted = co_await jobs->turn(taskId, JobKind::edit);
    // A destroyed service or a withdrawn turn ends the task cancelled, and ffmpeg is never
    // started.
    if (!self || !granted) {
        task->cancel();
        co_return;
    }
    task->start();
    publish(task);
    if (jobs)
        jobs->attach(taskId, &_processManager);

    // From here a cancel is remembered even before ffmpeg exists.
    const ProcessManager::Reservation claim = _processManager.reserve(taskId);
    // The result goes to a temporary file first; it is removed unless the run succeeds.
    OutputFile output(job.outputPath, taskId, job.overwrite);
    std::unique_ptr<RunLedger::Entry> noted;
    QString listFile;
    try {
        // Without the shared runner (a service made on its own) the default locator finds ffmpeg.
        ToolLocator &tools = _ffmpeg ? _ffmpeg->toolLocator() : ToolLocator::standard();
        const auto ffmpeg = co_await tools.ffmpegPath();
        if (!self)
            throw EditServiceException(QStringLiteral("Edit service closed"));
        if (!ffmpeg)
            throw EditServiceException(QStringLiteral("FFmpeg not found"));
        // A refusal at this point fails the task before ffmpeg starts.
        if (const std::optional<QString> reason = output.claim(job.inputs))
            throw EditServiceException(*reason);
        // Recorded so cancel() and cancelAll() can delete the part file without waiting for this
        // run to wind up.
        _partFiles.insert(taskId, output.partPath());
        // The part file is noted in the run ledger before ffmpeg starts and stays noted while
        // `noted` lives.
        noted = RunLedger::hold(_ledger, taskId, output.partPath());
        // A named copy: g++ 12 mishandles temporaries inside co_await expressions.
        Job measuring = job;
        const Measure measured = co_await measure(std::move(measuring));
        if (!self)
            throw EditServiceException(QStringLiteral("Edit service closed"));
        const std::chrono::microseconds length = measured.result;
        // An edit keeps its inputs' content, so their size tells about what it needs on the disk.
        qint64 inputBytes = 0;
        for (const QString &input : job.inputs)
            inputBytes += QFileInfo(input).size();
        // When proportional() gives no estimate, the disk is not checked and the edit runs anyway.
        if (const std::optional<qint64> need = OutputSizeEstimate::proportional(inputBytes, measured.inputs, length)) {
            if (const std::optional<QString> shortage = DiskSpace::refusal(job.outputPath, *need))
                throw EditServiceException(*shortage);
        }

        QStringList runInputs;
        for (const QString &input : job.inputs)
            runInputs << FFmpegFileArgument::fromPath(input);
        // A concat merge reads its inputs from a list file in the temporary folder, so ffmpeg gets
        // only the list's path.
        if (job.viaListFile) {
            listFile = QDir(PlatformPaths::getTempDirectory()).filePath(taskId + QStringLiteral("_concat.txt"));
            QSaveFile file(listFile);
            // QSaveFile writes to a temporary name and renames on commit(), so a half-written list
            // never stands under listFile.
            if (!file.open(QIODevice::WriteOnly) || file.write(concatListContent(runInputs).toUtf8()) < 0 ||
                !file.commit())
                throw EditServiceException(QStringLiteral("Cannot write merge list: ") + file.errorString());
            runInputs = QStringList(listFile);
        }

        QStringList arguments = job.build(runInputs, FFmpegFileArgument::fromPath(output.partPath()));
        // How far it is arrives as key=value blocks on standard output; standard error keeps
        // only the diagnostics.
        QStringList progress;
        progress << QStringLiteral("-progress") << QStringLiteral("pipe:1") << QStringLiteral("-nostats");
        // Inserted at index 2, after the "-y -hide_banner" that head() always puts first, so they
        // come before every input.
        for (qsizetype i = 0; i < progress.size(); ++i)
            arguments.insert(2 + i, progress[i]);
        Diagnostics::print("EditService.run", QStringLiteral("ffmpeg %1").arg(arguments.join(QLatin1Char(' '))));

        FFmpegProgressParser parser(taskId, length);
        FFmpegRun run(_processManager, *ffmpeg, arguments, taskId, parser, "EditService.run");
        run.setStallLimit(_stallLimit);
        auto events = run.events();
        // Progress only notes the change for the batched tasksChanged; taskStream is not emitted
        // for each event.
        QCORO_FOREACH(const ConvertProgress &event, events) {
            task->updateProgress(event.progress);
            if (self)
                _changes.note(taskId);
        }

        // The list is removed as soon as ffmpeg ends; failing to remove it fails the task.
        if (!listFile.isEmpty()) {
            // Cleared first, so the cleanup after the catch does not try to remove it again.
            const QString used = std::exchange(listFile, QString());
            if (QFile::exists(used) && !QFile::remove(used))
                throw EditServiceException(QStringLiteral("Cannot delete merge list: ") + used);
        }

        const FFmpegRun::Outcome &outcome = run.outcome();
        // A run with no state at all counts as cancelled.
        const ProcessState state = outcome.state.value_or(ProcessState::cancelled);
        // A stall takes precedence over any state: a limit of 30000 ms is reported as "30 s".
        if (outcome.stalled) {
            task->fail(QStringLiteral("FFmpeg made no progress for %1 s")
                           .arg(QString::number(static_cast<double>(_stallLimit.count()) / 1000.0)));
        } else if (state == ProcessState::cancelled) {
            task->cancel();
        } else if (state == ProcessState::completed && outcome.writeFailure) {
            // ffmpeg exits 0 when only the trailer or the closing failed: the file is not whole.
            task->fail(FFmpegErrorParser::parseError(outcome.errorText).value_or(*outcome.writeFailure));
        } else if (state == ProcessState::completed) {
            std::optional<QString> reason;
            // A missing part file skips the probe and leaves the verdict to commit().
            if (QFileInfo::exists(output.partPath())) {
                auto checking = ResultCheck::verify(
                    _probeCache ? _probeCache->probeFresh(output.partPath()) : _resultProbe().probe(output.partPath()),
                    length);
                reason = co_await std::move(checking);
                if (!self)
                    throw EditServiceException(QStringLiteral("Edit service closed"));
            }
            if (!reason)
                reason = output.commit();
            // ffmpeg's own parsed error, when there is one, is preferred over the check's or the
            // commit's reason.
            if (reason)
                task->fail(FFmpegErrorParser::parseError(outcome.errorText).value_or(*reason));
            else
                task->complete();
        } else {
            // Any other state reports ffmpeg's parsed error, else the exit code, or -1 when there
            // is none.
            task->fail(FFmpegErrorParser::parseError(outcome.errorText)
                           .value_or(QStringLiteral("FFmpeg exited with code %1").arg(outcome.exitCode.value_or(-1))));
        }
    } catch (const VireltaException &error) {
        task->fail(error.message());
    } catch (const std::exception &error) {
        task->fail(QString::fromUtf8(error.what()));
    }
    // The list goes whatever happened to the run; so does an output that is not the result.
    if (!listFile.isEmpty())
        QFile::remove(listFile);
    // Reached on every path out of the try, a throw included.
    output.discard();
    if (self)
        _partFiles.remove(taskId);
    // Reached on every path once the turn was granted; skipped only when the queue itself is gone.
    if (jobs)
        jobs->finish(taskId);
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::trim(QString inputPath, QString outputPath,
                                                         std::chrono::microseconds start,
                                                         std::chrono::microseconds end, TrimMode mode, bool overwrite)
{
    // With -ss before -i the input is seeked, and -to then counts from that point. So it carries
    // the length: 10 s to 25 s gives "-ss 00:00:10.000 … -to 00:00:15.000".
    const QString s = formatDuration(start);
    const QString length = formatDuration(end - start);
    Job job;
    job.operation = QString::fromLatin1(EditOutputPath::kTrimmed);
    job.inputs << inputPath;
    job.outputPath = outputPath;
    job.overwrite = overwrite;
    job.length = end - start;
    job.build = [s, length, mode](const QStringList &in, const QString &out) {
        QStringList args = head();
        args << QStringLiteral("-ss") << s << QStringLiteral("-i") << in.value(0) << QStringLiteral("-to") << length;
        // Lossless copies the streams and shifts timestamps to start at zero; otherwise it
        // re-encodes with x264 at CRF 18 and AAC.
        if (mode == TrimMode::lossless)
            args << QStringLiteral("-c") << QStringLiteral("copy") << QStringLiteral("-avoid_negative_ts")
                 << QStringLiteral("make_zero");
        else
            args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-crf") << QStringLiteral("18")
                 << QStringLiteral("-c:a") << QStringLiteral("aac");
        args << out;
        return args;
    };
    std::shared_ptr<EditTask> task = co_await runEdit(std::move(job));
    co_return task;
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::merge(QStringList inputPaths, QString outputPath, bool overwrite)
{
    // Fewer than two paths throw before anything is probed or registered.
    if (inputPaths.size() < 2)
        throw EditServiceException(QStringLiteral("At least 2 files required for merge"));
    for (const QString &path : inputPaths) {
        // One line per file in the list: a line break inside a path would split it.
        if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
            throw EditServiceException(QStringLiteral("File path contains a line break: ") + path.simplified());
    }
    QPointer<EditService> self(this);
    QCoro::Task<MergePlan> planning = mergePlan(inputPaths);
    const MergePlan plan = co_await std::move(planning);
    if (!self)
        throw EditServiceException(QStringLiteral("Edit service closed"));
    Job job;
    job.operation = QString::fromLatin1(EditOutputPath::kMerged);
    job.inputs = inputPaths;
    job.outputPath = outputPath;
    job.overwrite = overwrite;
    // An empty plan, after a failed probe, leaves the length to measure(), which probes again.
    if (!plan.inputs.isEmpty())
        job.inputsLength = plan.totalDuration();
    if (plan.reencodes()) {
        // Each file is its own input, so its path reaches ffmpeg only as a file to read.
        const QList<MediaInfo> inputs = plan.inputs;
        job.build = [inputs](const QStringList &in, const QString &out) {
            QStringList args = head();
            for (const QString &input : in)
                args << QStringLiteral("-i") << input;
            args << MergeCompatibility::reencodeArguments(inputs) << out;
            return args;
        };
    } else {
        // Joined by copying through the concat demuxer from a list file; -safe 0 lets the list
        // name any path.
        job.viaListFile = true;
        job.build = [](const QStringList &in, const QString &out) {
            QStringList args = head();
            args << QStringLiteral("-f") << QStringLiteral("concat") << QStringLiteral("-safe") << QStringLiteral("0")
                 << QStringLiteral("-i") << in.value(0) << QStringLiteral("-c") << QStringLiteral("copy") << out;
            return args;
        };
    }
    std::shared_ptr<EditTask> task = co_await runEdit(std::move(job));
    co_return task;
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::changeSpeed(QString inputPath, QString outputPath, double factor,
                                                                bool overwrite)
{
    // Written as a negated range, so NaN is refused too.
    if (!(factor >= Limits::kMinSpeed && factor <= Limits::kMaxSpeed))
        throw EditServiceException(QStringLiteral("Speed must be between %1 and %2")
                                       .arg(Limits::kMinSpeed)
                                       .arg(Limits::kMaxSpeed, 0, 'f', 1));
    const QString video = speedVideoFilter(factor);
    const QString audio = speedAudioFilter(factor);
    Job job;
    job.operation = QString::fromLatin1(EditOutputPath::kSpeed);
    job.inputs << inputPath;
    job.outputPath = outputPath;
    job.overwrite = overwrite;
    // measure() divides the input length by this factor to get the result length that progress
    // counts against.
    job.speed = factor;
    job.build = [video, audio](const QStringList &in, const QString &out) {
        QStringList args = head();
        args << QStringLiteral("-i") << in.value(0) << QStringLiteral("-vf") << video << QStringLiteral("-af") << audio
             << out;
        return args;
    };
    std::shared_ptr<EditTask> task = co_await runEdit(std::move(job));
    co_return task;
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::runVideoFilter(QString operation, QString inputPath,
                                                                   QString outputPath, QString filter, bool overwrite)
{
    Job job;
    job.operation = operation;
    job.inputs << inputPath;
    job.outputPath = outputPath;
    job.overwrite = overwrite;
    job.build = [filter](const QStringList &in, const QString &out) {
        // An empty filter copies every stream instead of filtering.
        return filter.isEmpty() ? copyArguments(in.value(0), out) : videoFilterArguments(in.value(0), filter, out);
    };
    std::shared_ptr<EditTask> task = co_await runEdit(std::move(job));
    co_return task;
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::resize(QString inputPath, QString outputPath, int width,
                                                           int height, bool keepAspect, bool overwrite)
{
    return runVideoFilter(QString::fromLatin1(EditOutputPath::kResized), inputPath, outputPath,
                          scaleFilter(width, height, keepAspect), overwrite);
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::rotate(QString inputPath, QString outputPath, RotateAngle angle,
                                                           bool overwrite)
{
    // No rotation copies the streams unchanged.
    return runVideoFilter(QString::fromLatin1(EditOutputPath::kRotated), inputPath, outputPath, transposeFilter(angle),
                          overwrite);
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::flip(QString inputPath, QString outputPath,
                                                         FlipDirection direction, bool overwrite)
{
    return runVideoFilter(QString::fromLatin1(EditOutputPath::kFlipped), inputPath, outputPath, flipFilter(direction),
                          overwrite);
}

QCoro::Task<> EditService::dispose()
{
    // Set first, so publish() stays silent for runs that wind up during the kills.
    _disposed = true;
    co_await _processManager.killAll();
    if (_ffmpeg)
        co_await _ffmpeg->dispose();
}
