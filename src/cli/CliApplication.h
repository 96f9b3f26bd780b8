#pragma once

#include "Console.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Command;
class InterruptWatcher;

// virelta's entry: picks the command named by the first word, runs it on the event loop and
// turns its outcome into the exit code. Ctrl-C (or SIGTERM, or SIGHUP when the terminal closes)
// asks the command to cancel its work through the services; a second one stops every child
// process at once.
class CliApplication : public QObject {
    Q_OBJECT
public:
    explicit CliApplication(QObject *parent = nullptr);
    ~CliApplication() override;

    // Runs the event loop until the command has ended; the process's exit code. `undecodable`
    // lists the arguments whose bytes were not UTF-8 (as Qt read them): they are refused, as they
    // would name a file other than the one the user meant.
    int exec(const QStringList &arguments, const QStringList &undecodable = QStringList());

signals:
    // runCommand has returned: nothing of the command is still waiting.
    void commandEnded();

private:
    struct Entry {
        QString name;
        QString summary;
        std::function<std::unique_ptr<Command>(Console &)> make;
    };

    QCoro::Task<> runCommand(QStringList arguments, QStringList undecodable);
    QCoro::Task<> onInterrupted(int signalNumber, int count);
    void finish(int exitCode);
    QString helpText() const;

    Console _console;
    std::vector<Entry> _commands;
    std::unique_ptr<Command> _command;
    std::unique_ptr<InterruptWatcher> _interrupts;
    bool _finished = false;
    bool _commandEnded = false;
    bool _interrupting = false;
    // 128 + the signal, once one has arrived.
    std::optional<int> _stoppedBy;
};
