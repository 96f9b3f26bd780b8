/*
 * Holds the Edit screen's state and runs its edits through EditService. File probes, key frame
 * lookups and merge plan lookups are coroutines started from the setters. Each kind bumps its own
 * ticket when it starts and drops any answer whose ticket is no longer current or whose provider
 * was destroyed. Edits go through _run, which marks a start so the service's taskAdded records the
 * new task as the last one, and which turns failures into a LiveText refusal. Every change ends
 * with changed().
 */
#include "providers/EditProvider.h"

#include "core/FailureReason.h"
#include "models/Limits.h"
#include "services/EditOutputPath.h"
#include "services/EditService.h"

#include <QFileInfo>
#include <QPointer>
#include <algorithm>

EditProvider::EditProvider(EditService &editService, QObject *parent) : QObject(parent), _editService(editService)
{
    // Direct: the service announces an edit while our call to it is still under way, before it
    // gives the task back at the run's end.
    connect(&_editService, &EditService::taskAdded, this, [this](const std::shared_ptr<EditTask> &task) {
        // Only a task announced during a start made here is taken; tasks added by anything else
        // are ignored.
        if (!_starting)
            return;
        _starting = false;
        _lastTask = task;
        emit changed();
    });
    // tasksChanged matters to the screen only when it names the last task.
    connect(&_editService, &EditService::tasksChanged, this, &EditProvider::_follow);
}

void EditProvider::_follow(const QStringList &changedIds)
{
    if (_lastTask && changedIds.contains(_lastTask->id()))
        emit changed();
}

QCoro::Task<bool> EditProvider::openFile(QString path)
{
    // Bumping the ticket marks this open and also voids any probe still running for an earlier
    // file.
    const int ticket = ++_mediaTicket;
    _opening = true;
    emit changed();
    QPointer<EditProvider> self(this);
    // A failure is said below in the user's words; ffprobe's own text is no help to them.
    QCoro::Task<std::optional<MediaInfo>> probing = _probeQuietly(path);
    std::optional<MediaInfo> media = co_await std::move(probing);
    // A newer open or setCurrentFile replaced the file meanwhile, so this result is stale;
    // _opening is left to that newer call.
    if (!self || ticket != _mediaTicket)
        co_return false;
    _opening = false;
    // Neither video nor audio was found, or the probe failed: the current file stays as it was and
    // the refusal names the rejected path.
    if (!_isMedia(media)) {
        _openRefusal = _notTaken(path);
        emit changed();
        co_return false;
    }
    _setFile(path, std::move(media));
    co_return true;
}

void EditProvider::setCurrentFile(const std::optional<QString> &path)
{
    // Voids any pending open, so its late probe cannot overwrite this file.
    ++_mediaTicket;
    _opening = false;
    _setFile(path, std::nullopt);
    // The file is set at once without facts; the probe fills them in later if it succeeds.
    if (_currentFile)
        QCoro::Task<> lookup = _mediaLookup(*_currentFile, _mediaTicket);
}

void EditProvider::_setFile(const std::optional<QString> &path, std::optional<MediaInfo> media)
{
    _currentFile = path;
    _currentMedia = std::move(media);
    _openRefusal.reset();
    // Both trim times go back to zero for the new file, and the key frame is then looked up for
    // start 0.
    _trimStart = std::chrono::microseconds(0);
    _trimEnd = std::chrono::microseconds(0);
    emit changed();
    _lookUpKeyFrame();
}

QCoro::Task<> EditProvider::_mediaLookup(QString file, int ticket)
{
    QPointer<EditProvider> self(this);
    // Unknown facts: the screen shows none and checks nothing against them.
    QCoro::Task<std::optional<MediaInfo>> probing = _probeQuietly(file);
    std::optional<MediaInfo> media = co_await std::move(probing);
    // A failed probe leaves the facts unknown and shows no error.
    if (!self || ticket != _mediaTicket || !media)
        co_return;
    _currentMedia = std::move(media);
    emit changed();
}

bool EditProvider::_isMedia(const std::optional<MediaInfo> &media)
{
    return media && (media->video || media->hasAudio());
}

QString EditProvider::_notTaken(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // A file that exists but was refused by the probe is "not media"; a missing one is "not
    // found". Both messages name only the file name.
    return QFileInfo::exists(path) ? tr("미디어 파일이 아닙니다: %1").arg(name) : tr("파일을 찾을 수 없습니다: %1").arg(name);
}

QCoro::Task<std::optional<MediaInfo>> EditProvider::_probeQuietly(QString path)
{
    std::optional<MediaInfo> media;
    try {
        QCoro::Task<MediaInfo> probing = _editService.probeInput(path);
        media = co_await std::move(probing);
    } catch (const std::exception &) {
        // Any std::exception from the probe becomes "no information".
        media.reset();
    }
    co_return media;
}

std::optional<EditInputCheck::Note> EditProvider::trimNote() const
{
    std::optional<std::chrono::microseconds> duration;
    if (_currentMedia)
        duration = _currentMedia->duration;
    return EditInputCheck::trim(_trimStart, _trimEnd, duration);
}

EditInputCheck::Resize EditProvider::resizeCheck() const
{
    // Even sides are required only when there is a file whose output container needs them; without
    // a file, no size is made even.
    const bool even = _currentFile && EditInputCheck::needsEvenSides(*_currentFile, _currentMedia);
    return EditInputCheck::resize(_targetWidth, _targetHeight, even);
}

bool EditProvider::canTrim() const
{
    // For 0 and 0, trimNote gives only a remark, not a refusal, so this explicit order test is
    // what keeps the trim off before anything is typed.
    return _currentFile && _trimStart < _trimEnd && !_refusedBy(trimNote());
}

bool EditProvider::canResize() const
{
    return _currentFile && !_refusedBy(resizeCheck().note);
}

void EditProvider::setTrimStart(std::chrono::microseconds start)
{
    _trimStart = start;
    emit changed();
    // Only the start moves the key frame; setTrimEnd does not look it up again.
    _lookUpKeyFrame();
}

void EditProvider::setTrimEnd(std::chrono::microseconds end)
{
    _trimEnd = end;
    emit changed();
}

void EditProvider::setTrimMode(TrimMode mode)
{
    // The key frame depends on the file and the start only; the screen keeps the note's room
    // whatever the mode.
    _trimMode = mode;
    emit changed();
}

void EditProvider::_lookUpKeyFrame()
{
    const int ticket = ++_keyFrameTicket;
    // The old key frame is cleared at once, so the screen never shows the key frame of an earlier
    // start.
    if (_trimStartKeyFrame) {
        _trimStartKeyFrame.reset();
        emit changed();
    }
    if (_currentFile)
        QCoro::Task<> lookup = _keyFrameLookup(*_currentFile, _trimStart, ticket);
}

QCoro::Task<> EditProvider::_keyFrameLookup(QString file, std::chrono::microseconds start, int ticket)
{
    QPointer<EditProvider> self(this);
    const std::optional<std::chrono::microseconds> keyFrame = co_await _editService.keyFrameAtOrBefore(file, start);
    // When no key frame is found, none is shown.
    if (!self || ticket != _keyFrameTicket || !keyFrame)
        co_return;
    _trimStartKeyFrame = keyFrame;
    emit changed();
}

void EditProvider::setRotateAngle(RotateAngle angle)
{
    _rotateAngle = angle;
    emit changed();
}

void EditProvider::setFlipDirection(FlipDirection direction)
{
    _flipDirection = direction;
    emit changed();
}

void EditProvider::setSpeedMultiplier(double factor)
{
    // Factors outside the limits are clamped, not refused.
    _speedMultiplier = std::clamp(factor, Limits::kMinSpeed, Limits::kMaxSpeed);
    emit changed();
}

void EditProvider::setTargetResolution(int width, int height)
{
    _targetWidth = width;
    _targetHeight = height;
    emit changed();
}

void EditProvider::setMaintainAspectRatio(bool maintain)
{
    _maintainAspectRatio = maintain;
    emit changed();
}

void EditProvider::addMergeFiles(const QStringList &paths)
{
    bool added = false;
    _mergeRefusal.reset();
    for (const QString &path : paths) {
        // Duplicate paths are skipped; each new path gets its own probe.
        if (_mergeFiles.contains(path))
            continue;
        _mergeFiles.append(path);
        added = true;
        emit changed();
        QCoro::Task<> lookup = _mergeFileLookup(path);
    }
    // The merge plan is looked up once for the whole batch.
    if (added)
        _lookUpMergePlan();
}

QCoro::Task<> EditProvider::_mergeFileLookup(QString path)
{
    QPointer<EditProvider> self(this);
    QCoro::Task<std::optional<MediaInfo>> probing = _probeQuietly(path);
    std::optional<MediaInfo> media = co_await std::move(probing);
    // Removed meanwhile: nothing to tell.
    if (!self || !_mergeFiles.contains(path))
        co_return;
    if (!_isMedia(media)) {
        // Taken out at once with the reason, so the merge never meets it.
        _mergeFiles.removeOne(path);
        _mergeRefusal = _notTaken(path);
        emit changed();
        _lookUpMergePlan();
        co_return;
    }
    // Stored only for media files; mergeMedia returns none until the probe has finished.
    _mergeMedia.insert(path, *media);
    emit changed();
}

std::optional<MediaInfo> EditProvider::mergeMedia(const QString &path) const
{
    const auto found = _mergeMedia.constFind(path);
    return found == _mergeMedia.cend() ? std::nullopt : std::optional<MediaInfo>(*found);
}

std::optional<QString> EditProvider::lastRefusal() const
{
    return _lastRefusal ? std::optional(_lastRefusal->text()) : std::nullopt;
}

std::optional<EditInputCheck::Note> EditProvider::mergeNote() const
{
    // Too few files takes precedence over the refusal of a dropped file, which is shown only as a
    // remark.
    if (std::optional<EditInputCheck::Note> count = EditInputCheck::merge(int(_mergeFiles.size())))
        return count;
    if (_mergeRefusal)
        return EditInputCheck::Note{*_mergeRefusal, false};
    return std::nullopt;
}

void EditProvider::removeMergeFile(const QString &path)
{
    // Only a path that is in the list changes anything.
    if (_mergeFiles.removeOne(path)) {
        _mergeMedia.remove(path);
        _mergeRefusal.reset();
        emit changed();
        _lookUpMergePlan();
    }
}

void EditProvider::_lookUpMergePlan()
{
    const int ticket = ++_mergePlanTicket;
    // With fewer than two files there is no plan and no re-encoding; the bumped ticket still voids
    // any plan lookup in flight.
    if (_mergeFiles.size() < 2) {
        if (_mergeReencodes) {
            _mergeReencodes = false;
            emit changed();
        }
        return;
    }
    QCoro::Task<> lookup = _mergePlanLookup(_mergeFiles, ticket);
}

QCoro::Task<> EditProvider::_mergePlanLookup(QStringList files, int ticket)
{
    QPointer<EditProvider> self(this);
    const MergePlan plan = co_await _editService.mergePlan(files);
    // Emits only when the answer about re-encoding changes.
    if (!self || ticket != _mergePlanTicket || plan.reencodes() == _mergeReencodes)
        co_return;
    _mergeReencodes = plan.reencodes();
    emit changed();
}

void EditProvider::reorderMergeFiles(int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= _mergeFiles.size())
        return;
    // newIndex is a drop position in the list before removal. For [a,b,c], moving index 0 to 2
    // becomes 1 after the decrement, giving [b,a,c]; moving it to 3 gives [b,c,a].
    newIndex = std::clamp(newIndex, 0, int(_mergeFiles.size()));
    if (newIndex > oldIndex)
        --newIndex;
    const QString entry = _mergeFiles.takeAt(oldIndex);
    _mergeFiles.insert(newIndex, entry);
    emit changed();
    // The first file sets the format of an encoded merge.
    _lookUpMergePlan();
}

QCoro::Task<std::shared_ptr<EditTask>> EditProvider::_run(QString input, QString suffix, ServiceCall call)
{
    // One edit at a time: a call during a run returns no task.
    if (isRunning())
        co_return std::shared_ptr<EditTask>();
    // Read at each run, so a change of the setting applies to the next edit.
    const QString output = EditOutputPath::generate(input, suffix, _editService.defaultOutputDirectory());
    _lastRefusal.reset();
    _lastTask.reset();
    // Set before the call, so taskAdded, which arrives while the call is still under way, records
    // the task as the last one.
    _starting = true;
    emit changed();
    QPointer<EditProvider> self(this);
    try {
        QCoro::Task<std::shared_ptr<EditTask>> running = call(_editService, output);
        std::shared_ptr<EditTask> task = co_await std::move(running);
        // The task comes back at the end of the run; this changed() lets the screen show its final
        // state.
        if (self)
            emit changed();
        co_return task;
    } catch (const std::exception &) {
        if (self) {
            _starting = false;
            // The reason is worded when it is read, in the language in force at that time.
            _lastRefusal = LiveText([failure = std::current_exception()] { return FailureReason::of(failure); });
            emit changed();
        }
    }
    co_return std::shared_ptr<EditTask>();
}

QCoro::Task<std::shared_ptr<EditTask>> EditProvider::_none()
{
    // An already finished coroutine holding no task, so the execute methods can return their task
    // type without starting a run.
    co_return std::shared_ptr<EditTask>();
}

QCoro::Task<std::shared_ptr<EditTask>> EditProvider::executeTrim()
{
    if (!canTrim())
        return _none();
    // The values are copied before the call, so later setter changes do not affect this run.
    const auto start = _trimStart;
    const auto end = _trimEnd;
    const TrimMode mode = _trimMode;
    const QString input = *_currentFile;
    return _run(input, QString::fromLatin1(EditOutputPath::kTrimmed), [input, start, end, mode](EditService &service, QString output) {
        return service.trim(input, output, start, end, mode);
    });
}

QCoro::Task<std::shared_ptr<EditTask>> EditProvider::executeSpeedChange()
{
    if (!_currentFile)
        return _none();
    const double factor = _speedMultiplier;
    const QString input = *_currentFile;
    return _run(input, QString::fromLatin1(EditOutputPath::kSpeed), [input, factor](EditService &service, QString output) {
        return service.changeSpeed(input, output, factor);
    });
}

QCoro::Task<std::shared_ptr<EditTask>> EditProvider::executeResize()
{
    if (!canResize())
        return _none();
    const QSize size = resizeCheck().size;
    const int width = size.width();
    const int height = size.height();
    const bool keep = _maintainAspectRatio;
    const QString input = *_currentFile;
    return _run(input, QString::fromLatin1(EditOutputPath::kResized),
                [input, width, height, keep](EditService &service, QString output) {
                    return service.resize(input, output, width, height, keep);
                });
}

QCoro::Task<std::shared_ptr<EditTask>> EditProvider::executeRotate()
{
    if (!_currentFile)
        return _none();
    const RotateAngle angle = _rotateAngle;
    const QString input = *_currentFile;
    return _run(input, QString::fromLatin1(EditOutputPath::kRotated), [input, angle](EditService &service, QString output) {
        return service.rotate(input, output, angle);
    });
}

QCoro::Task<std::shared_ptr<EditTask>> EditProvider::executeFlip()
{
    if (!_currentFile)
        return _none();
    const FlipDirection direction = _flipDirection;
    const QString input = *_currentFile;
    return _run(input, QString::fromLatin1(EditOutputPath::kFlipped), [input, direction](EditService &service, QString output) {
        return service.flip(input, output, direction);
    });
}

QCoro::Task<std::shared_ptr<EditTask>> EditProvider::executeMerge()
{
    if (!canMerge())
        return _none();
    const QStringList inputs = _mergeFiles;
    // The first file's path names the output.
    return _run(inputs.first(), QString::fromLatin1(EditOutputPath::kMerged), [inputs](EditService &service, QString output) {
        return service.merge(inputs, output);
    });
}

QCoro::Task<> EditProvider::cancelRunning()
{
    // Only the last task started here can be cancelled, and only while it has not finished.
    if (!_lastTask || _lastTask->isFinished())
        co_return;
    const QString id = _lastTask->id();
    co_await _editService.cancel(id);
}

QCoro::Task<> EditProvider::dispose()
{
    co_await _editService.dispose();
}
