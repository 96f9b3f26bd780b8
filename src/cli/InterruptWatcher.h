#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// Turns SIGINT and SIGTERM into a Qt signal on the event loop. The handler only writes the
// signal's number into a pipe (all a signal handler may safely do); a socket notifier reads it
// on the loop, where cancelling through the services is allowed.
class InterruptWatcher : public QObject {
    Q_OBJECT
public:
    explicit InterruptWatcher(QObject *parent = nullptr);
    // Restores the default dispositions.
    ~InterruptWatcher() override;

signals:
    // `signalNumber` is SIGINT or SIGTERM; `count` counts the signals received so far (1 first).
    void interrupted(int signalNumber, int count);

private:
    void onReadable();

    std::unique_ptr<QSocketNotifier> _notifier;
    int _count = 0;
};
