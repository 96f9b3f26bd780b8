#pragma once

#include "models/EditTaskStatus.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// One edit operation: its identifier (a version-4 UUID made when the operation begins), what it
// does (its output name's suffix: "trimmed", "merged", "speed", "resized", "rotated", "flipped"),
// the files it reads and writes, and how it went: progress while it runs (0..1, when ffmpeg tells
// how far it is), then completed, failed with a one-line reason, or cancelled. Shared and changed
// in place on the event loop.
class EditTask {
public:
    EditTask(QString operation, QStringList inputPaths, QString outputPath);

    const QString &id() const { return _id; }
    const QString &operation() const { return _operation; }
    const QStringList &inputPaths() const { return _inputPaths; }
    const QString &outputPath() const { return _outputPath; }
    EditTaskStatus status() const { return _status; }
    double progress() const { return _progress; }
    const std::optional<QString> &errorMessage() const { return _errorMessage; }
    bool isFinished() const { return _status != EditTaskStatus::running && _status != EditTaskStatus::waiting; }

    // Its turn has come: waiting -> running.
    void start();
    // The fraction is clamped to [0, 1]; only while running.
    void updateProgress(double fraction);
    void complete();
    void fail(const QString &message);
    void cancel();

    // The first input's file name, the name lists show the edit under.
    QString inputFileName() const;
    QString toString() const;

private:
    QString _id;
    QString _operation;
    QStringList _inputPaths;
    QString _outputPath;
    EditTaskStatus _status = EditTaskStatus::waiting;
    double _progress = 0.0;
    std::optional<QString> _errorMessage;
};

Q_DECLARE_METATYPE(std::shared_ptr<EditTask>)
