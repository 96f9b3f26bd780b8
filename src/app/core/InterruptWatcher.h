#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// Turns SIGINT, SIGTERM and SIGHUP (the terminal closed, the session ended) into a Qt signal on
// the event loop, so every way out goes through the same clean stop of the child processes. The
// handler only writes the signal's number into a pipe (all a signal handler may safely do); a
// socket notifier reads it on the loop, where cancelling through the services is allowed.
// SIGPIPE is ignored meanwhile: a reader of our output that went away (a closed pager) makes a
// write fail instead of killing the program with its children left running.
class InterruptWatcher : public QObject {
    Q_OBJECT
public:
    explicit InterruptWatcher(QObject *parent = nullptr);
    // Restores the default dispositions.
    ~InterruptWatcher() override;

signals:
    // `signalNumber` is SIGINT, SIGTERM or SIGHUP; `count` counts the signals received so far (1 first).
    void interrupted(int signalNumber, int count);

private:
    void onReadable();

    std::unique_ptr<QSocketNotifier> _notifier;
    int _count = 0;
};
