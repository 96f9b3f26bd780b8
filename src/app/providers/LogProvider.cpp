/*
 * Keeps the service's stored log records and adds each published record at the front, notifying
 * with changed after the load and after each record.
 */
#include "providers/LogProvider.h"

#include "services/LogService.h"

LogProvider::LogProvider(LogService *service, QObject *parent) : QObject(parent), _service(service)
{
    _subscription = connect(_service, &LogService::logStream, this, &LogProvider::onLog, Qt::QueuedConnection);
    _loadLogs();
}

void LogProvider::dispose()
{
    disconnect(_subscription);
}

void LogProvider::_loadLogs()
{
    _logs = _service->getAllLogs();
    emit changed();
}

void LogProvider::onLog(const LogEntry &entry)
{
    _logs.prepend(entry);
    emit changed();
}
