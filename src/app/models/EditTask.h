#pragma once

#include "models/EditTaskStatus.h"

#include <QString>
#include <optional>

// One edit operation: its identifier (a version-4 UUID made when the operation begins), the file it
// writes, and its outcome with a one-line reason when it failed. Shared and changed in place on the
// event loop.
class EditTask {
public:
    explicit EditTask(QString outputPath);

    const QString &id() const { return _id; }
    const QString &outputPath() const { return _outputPath; }
    EditTaskStatus status() const { return _status; }
    const std::optional<QString> &errorMessage() const { return _errorMessage; }

    void complete();
    void fail(const QString &message);

    QString toString() const;

private:
    QString _id;
    QString _outputPath;
    EditTaskStatus _status = EditTaskStatus::running;
    std::optional<QString> _errorMessage;
};
