#include "models/EditTask.h"

#include <QUuid>

EditTask::EditTask(QString outputPath)
    : _id(QUuid::createUuid().toString(QUuid::WithoutBraces)), _outputPath(std::move(outputPath))
{
}

void EditTask::complete()
{
    _status = EditTaskStatus::completed;
    _errorMessage.reset();
}

void EditTask::fail(const QString &message)
{
    _status = EditTaskStatus::failed;
    _errorMessage = message;
}

QString EditTask::toString() const
{
    return QStringLiteral("EditTask(id: %1, status: %2)").arg(_id, ::toString(_status));
}
