#pragma once

#include <QString>
#include <QStringList>

// A later launch's side of InstanceServer: hands its files to the window that is already running.
namespace InstanceHandOff {

enum class Outcome {
    // The running window took the files; this launch has nothing left to do.
    delivered,
    // Nobody listens (no window, or a socket a dead one left): this launch starts the window.
    noInstance,
    // A window listens but did not take them (no answer, or it refused the message).
    notTaken,
};

// Sends the absolute `paths` to the window listening at `serverPath` and waits for its answer.
Outcome send(const QString &serverPath, const QStringList &paths);

} // namespace InstanceHandOff
