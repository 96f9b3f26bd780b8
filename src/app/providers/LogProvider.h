#pragma once

#include "models/LogEntry.h"

#include <QList>
#include <QObject>

class LogService;

// The log records for the screens: loaded once, newest first, then each record published by the
// service is put at the front.
class LogProvider : public QObject {
    Q_OBJECT
public:
    // Subscribes to the service's stream first, then loads, so no record published in between is
    // missed.
    explicit LogProvider(LogService *service, QObject *parent = nullptr);

    const QList<LogEntry> &logs() const { return _logs; }

    // Ends the subscription; the list stays as it is.
    void dispose();

signals:
    void changed();

private:
    void _loadLogs();
    void onLog(const LogEntry &entry);

    LogService *_service;
    QList<LogEntry> _logs;
    QMetaObject::Connection _subscription;
};
