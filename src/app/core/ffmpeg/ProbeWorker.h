#pragma once

#include "ProbeAnswer.h"
#include "ProbeRequest.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QProcess;
class QTimer;

// One running virelta-probe: requests go in one at a time, each answer or the worker's end is
// reported through the callbacks (on the event loop, never inside `send`). A request not answered
// in time has the worker killed: it ends `hung`.
class ProbeWorker {
public:
    enum class Ending {
        cannotRun, // ended by itself before it ever answered: the program or a library is missing
        crashed,   // died, or ended, while serving a request
        hung,      // killed for not answering in time
        stopped,   // ended while idle
    };

    explicit ProbeWorker(QString program);
    ~ProbeWorker(); // kills a worker still running; no callback is called from here
    ProbeWorker(const ProbeWorker &) = delete;
    ProbeWorker &operator=(const ProbeWorker &) = delete;

    // False when the program cannot be started at all.
    bool start();
    // Sends `request`; the worker is killed when no answer comes within `killAfter`.
    void send(const ProbeRequest &request, std::chrono::milliseconds killAfter);

    bool isBusy() const { return _busy; }
    bool hasEnded() const { return _ended; }

    std::function<void(ProbeWorker *, ProbeAnswer)> onAnswer;
    std::function<void(ProbeWorker *, Ending)> onEnd;

private:
    void readAnswers();
    void finish(bool crashed);

    QString _program;
    std::unique_ptr<QProcess> _process;
    std::unique_ptr<QTimer> _deadline;
    QByteArray _pending;
    bool _busy = false;
    bool _answeredOnce = false;
    bool _killedForTime = false;
    bool _ended = false;
};
