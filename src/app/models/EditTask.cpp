/*
 * Carries an edit task through its states: start moves only waiting to running, progress is stored
 * only while running, and complete, fail and cancel overwrite the status from any state.
 */
#include "models/EditTask.h"

#include <QUuid>
#include <algorithm>

EditTask::EditTask(QString operation, QStringList inputPaths, QString outputPath)
    : _id(QUuid::createUuid().toString(QUuid::WithoutBraces)), _operation(std::move(operation)),
      _inputPaths(std::move(inputPaths)), _outputPath(std::move(outputPath))
{
}

void EditTask::start()
{
    if (_status == EditTaskStatus::waiting)
        _status = EditTaskStatus::running;
}

void EditTask::updateProgress(double fraction)
{
    if (_status == EditTaskStatus::running)
        _progress = std::clamp(fraction, 0.0, 1.0);
}

void EditTask::complete()
{
    _status = EditTaskStatus::completed;
    _progress = 1.0;
    _errorMessage.reset();
}

void EditTask::fail(const QString &message)
{
    _status = EditTaskStatus::failed;
    _errorMessage = message;
}

void EditTask::cancel()
{
    _status = EditTaskStatus::cancelled;
}

QString EditTask::inputFileName() const
{
    const QString first = _inputPaths.value(0);
    // Takes the text after the last '/' (with none, lastIndexOf gives -1 and mid(0) keeps it all),
    // then the text after the last '\\'; with no inputs, value(0) gives an empty name.
    return first.mid(first.lastIndexOf(QLatin1Char('/')) + 1).section(QLatin1Char('\\'), -1);
}

QString EditTask::toString() const
{
    return QStringLiteral("EditTask(id: %1, status: %2)").arg(_id, ::toString(_status));
}
