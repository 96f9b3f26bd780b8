#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The file one conversion or edit writes. The run writes to a hidden file beside the target
// (".{name}.virelta-part-{task id}{extension}": same folder, so the final rename stays on one
// file system; same extension, so ffmpeg picks the same muxer) and the result is renamed into
// place only when the run succeeded. A run that fails or is cancelled, or an object that goes
// away uncommitted, removes only its own temporary file: a file already at the target is never
// half-written, and is replaced only when the caller asked for that.
//
// While claimed, a target belongs to one run of this application: a second run for the same
// file is refused rather than racing the first.
class OutputFile {
public:
    OutputFile(QString target, QString taskId, bool overwrite);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    const QString &target() const { return _target; }
    const QString &partPath() const { return _partPath; }

    // Claims the target for this run; the reason when it cannot be (see refusal, and
    // "Another task is writing {path}").
    std::optional<QString> claim(const QStringList &inputs);
    // Moves the finished temporary file into place; the reason when that fails ("Output file was
    // not created", "Output file already exists: {path}", the system's error).
    std::optional<QString> commit();
    // Removes the temporary file (again harmless) and gives the claim up.
    void discard();

    // Why a run may not write `target` from `inputs`: it is one of the inputs (the same file, by
    // device and inode, so a hard link or another path to it counts), or it exists and
    // `overwrite` is off. None when it may.
    static std::optional<QString> refusal(const QString &target, const QStringList &inputs, bool overwrite);
    static bool isSameFile(const QString &a, const QString &b);
    static QString partPathFor(const QString &target, const QString &taskId);
    // Where a run sets aside an earlier result of its own while it tries for a better one: a
    // part-file name too (ending ".kept"), so the clean-up after a crash knows it.
    static QString keptPathFor(const QString &target, const QString &taskId);
    // Whether `fileName` (no folder) is the name partPathFor gives for a task id (a UUID).
    static bool isPartFileName(const QString &fileName);

private:
    void release();

    QString _target;
    QString _partPath;
    QString _claimKey;
    bool _overwrite;
    bool _committed = false;
};
