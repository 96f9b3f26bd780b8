#pragma once

#include "models/EditTask.h"
#include "models/FlipDirection.h"
#include "models/MediaInfo.h"
#include "models/RotateAngle.h"
#include "models/TrimMode.h"
#include "core/LiveText.h"
#include "providers/EditInputCheck.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class EditService;

// The state holder of the Edit screen: the file being edited, the choices of each operation, the
// merge list, and the edit this screen started last, so the screen can show its progress, stop it
// and tell how it ended. Every change emits changed().
class EditProvider : public QObject {
    Q_OBJECT
public:
    explicit EditProvider(EditService &editService, QObject *parent = nullptr);

    EditService &editService() const { return _editService; }

    const std::optional<QString> &currentFile() const { return _currentFile; }
    std::chrono::microseconds trimStart() const { return _trimStart; }
    std::chrono::microseconds trimEnd() const { return _trimEnd; }
    TrimMode trimMode() const { return _trimMode; }
    RotateAngle rotateAngle() const { return _rotateAngle; }
    FlipDirection flipDirection() const { return _flipDirection; }
    double speedMultiplier() const { return _speedMultiplier; }
    int targetWidth() const { return _targetWidth; }
    int targetHeight() const { return _targetHeight; }
    bool maintainAspectRatio() const { return _maintainAspectRatio; }
    // In merge order.
    QStringList mergeFiles() const { return _mergeFiles; }

    // What the probe told of the current file; none while it is probed or when it could not be.
    const std::optional<MediaInfo> &currentMedia() const { return _currentMedia; }
    // Why the last file the user opened was not taken ("미디어 파일이 아닙니다: clip.txt"); cleared
    // by the next file that is.
    const std::optional<QString> &openRefusal() const { return _openRefusal; }

    // Probes `path` first and makes it the current file only when it is media (a video or an
    // audio stream); otherwise the file that was open stays and openRefusal() says why. Gives
    // whether it was taken. A later open overtakes one still probing.
    QCoro::Task<bool> openFile(QString path);
    // While openFile's probe runs.
    bool isOpening() const { return _opening; }
    // A new file (or none) starts with both trim times at zero; it is probed in the background for
    // currentMedia().
    void setCurrentFile(const std::optional<QString> &path);
    void setTrimStart(std::chrono::microseconds start);
    void setTrimEnd(std::chrono::microseconds end);
    void setTrimMode(TrimMode mode);
    void setRotateAngle(RotateAngle angle);
    void setFlipDirection(FlipDirection direction);
    // Clamped to 0.25..4.
    void setSpeedMultiplier(double factor);
    void setTargetResolution(int width, int height);
    void setMaintainAspectRatio(bool maintain);

    // Appends the paths not yet in the list, in the given order. Each is probed in the background:
    // one that is not media leaves the list again, and mergeNote() names it.
    void addMergeFiles(const QStringList &paths);
    // What the probe told of a listed file, once it has.
    std::optional<MediaInfo> mergeMedia(const QString &path) const;
    void removeMergeFile(const QString &path);
    // The entry at `oldIndex` moves before the entry that was at `newIndex` (a drag's drop
    // position): 0 → 3 of three entries moves the first to the end.
    void reorderMergeFiles(int oldIndex, int newIndex);

    // The key frame at or before trimStart, where a lossless cut really begins, once it is known
    // for the current file and start (looked up after each change of them, whatever the mode).
    const std::optional<std::chrono::microseconds> &trimStartKeyFrame() const { return _trimStartKeyFrame; }

    // Whether merging the listed files encodes them again (their formats differ), once the edit
    // service has told (looked up after each change of the list); false until then.
    bool mergeReencodes() const { return _mergeReencodes; }

    // Why the trim cannot run, or what the user should know about it; none when all is well.
    std::optional<EditInputCheck::Note> trimNote() const;
    // The size a resize is given (made even where the output needs it) and its note.
    EditInputCheck::Resize resizeCheck() const;

    bool canTrim() const;
    bool canResize() const;
    // Fewer than two files (a refusal), else a remark naming the last file that was not taken.
    std::optional<EditInputCheck::Note> mergeNote() const;
    bool canMerge() const { return !_refusedBy(mergeNote()); }

    // Each gives the finished edit, or none when its precondition fails or the service refused
    // it (the refusal is then the outcome). Only one edit runs at a time: none while one runs.
    QCoro::Task<std::shared_ptr<EditTask>> executeTrim();
    QCoro::Task<std::shared_ptr<EditTask>> executeSpeedChange();
    QCoro::Task<std::shared_ptr<EditTask>> executeResize();
    QCoro::Task<std::shared_ptr<EditTask>> executeRotate();
    QCoro::Task<std::shared_ptr<EditTask>> executeFlip();
    // Every output goes to the default output folder when one is set, else beside the input (a
    // merge: its first file), as "{base}_{suffix}_{milliseconds}{extension}".
    QCoro::Task<std::shared_ptr<EditTask>> executeMerge();

    // The edit started last from this screen (running or finished), if any.
    std::shared_ptr<EditTask> lastTask() const { return _lastTask; }
    // Why the service refused the last edit before it ran ("Output file already exists: …").
    // Worded in the language in force when it is read.
    std::optional<QString> lastRefusal() const;
    bool isRunning() const { return _starting || (_lastTask && !_lastTask->isFinished()); }
    // Stops the running edit; its task ends cancelled.
    QCoro::Task<> cancelRunning();

    QCoro::Task<> dispose();

signals:
    void changed();

private:
    using ServiceCall = std::function<QCoro::Task<std::shared_ptr<EditTask>>(EditService &, QString output)>;
    // Runs one edit from `input` under `suffix`, keeping it as the last task.
    QCoro::Task<std::shared_ptr<EditTask>> _run(QString input, QString suffix, ServiceCall call);
    // What an operation gives when its precondition fails.
    static QCoro::Task<std::shared_ptr<EditTask>> _none();
    void _follow(const QStringList &changedIds);
    // Looks up trimStartKeyFrame again (when a file is open); older answers are dropped.
    void _lookUpKeyFrame();
    QCoro::Task<> _keyFrameLookup(QString file, std::chrono::microseconds start, int ticket);
    // Asks the service again how the listed files would be merged; older answers are dropped.
    void _lookUpMergePlan();
    QCoro::Task<> _mergePlanLookup(QStringList files, int ticket);
    void _setFile(const std::optional<QString> &path, std::optional<MediaInfo> media);
    QCoro::Task<> _mediaLookup(QString file, int ticket);
    // What the probe tells of `path`; none when it fails (the edit service's probe or cache).
    QCoro::Task<std::optional<MediaInfo>> _probeQuietly(QString path);
    static bool _isMedia(const std::optional<MediaInfo> &media);
    // "미디어 파일이 아닙니다: {name}", or "파일을 찾을 수 없습니다: {name}" when it is gone.
    static QString _notTaken(const QString &path);
    QCoro::Task<> _mergeFileLookup(QString path);
    static bool _refusedBy(const std::optional<EditInputCheck::Note> &note) { return note && note->refusal; }

    EditService &_editService;
    std::optional<QString> _currentFile;
    std::optional<MediaInfo> _currentMedia;
    std::optional<QString> _openRefusal;
    // Opens and background probes: an answer for an older request is dropped.
    int _mediaTicket = 0;
    bool _opening = false;
    std::chrono::microseconds _trimStart{0};
    std::chrono::microseconds _trimEnd{0};
    TrimMode _trimMode = TrimMode::lossless;
    RotateAngle _rotateAngle = RotateAngle::cw90;
    FlipDirection _flipDirection = FlipDirection::horizontal;
    double _speedMultiplier = 1.0;
    int _targetWidth = 1920;
    int _targetHeight = 1080;
    bool _maintainAspectRatio = true;
    QStringList _mergeFiles;
    QHash<QString, MediaInfo> _mergeMedia;
    std::optional<QString> _mergeRefusal;

    std::shared_ptr<EditTask> _lastTask;
    std::optional<LiveText> _lastRefusal;
    // Between the call to the service and its taskAdded: the task is not known yet.
    bool _starting = false;
    std::optional<std::chrono::microseconds> _trimStartKeyFrame;
    int _keyFrameTicket = 0;
    bool _mergeReencodes = false;
    int _mergePlanTicket = 0;
};
