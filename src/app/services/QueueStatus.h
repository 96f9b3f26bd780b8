#pragma once

#include <QMetaType>
#include <QString>

// The queue's counters at one moment; a fresh value for each publication.
struct QueueStatus {
    int pending = 0;
    int running = 0;
    int completed = 0;
    int failed = 0;
    int cancelled = 0;
    int total = 0;
    bool isPaused = false;

    // "QueueStatus(pending: 1, running: 1, completed: 0, failed: 0, total: 2)"
    QString toString() const;

    bool operator==(const QueueStatus &) const = default;
};

Q_DECLARE_METATYPE(QueueStatus)
