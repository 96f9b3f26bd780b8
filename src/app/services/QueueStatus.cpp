/*
 * Formats the queue counters as one line of text, leaving out cancelled and isPaused.
 */
#include "services/QueueStatus.h"

QString QueueStatus::toString() const
{
    return QStringLiteral("QueueStatus(pending: %1, running: %2, completed: %3, failed: %4, total: %5)")
        .arg(pending)
        .arg(running)
        .arg(completed)
        .arg(failed)
        .arg(total);
}
