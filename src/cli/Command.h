#pragma once

#include "Console.h"

#include "main/AppStartup.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <memory>

class CommandLine;

// One command of virelta ("probe", "convert", …). A command only parses its words, calls the
// App library's services and prints what they answer.
class Command : public QObject {
    Q_OBJECT
public:
    explicit Command(Console &console, QObject *parent = nullptr) : QObject(parent), _console(console) {}

    // `words`: what follows the command's name. Gives the exit code; UsageError for a command
    // line that cannot run.
    virtual QCoro::Task<int> run(QStringList words) = 0;

    // Ctrl-C, SIGTERM or SIGHUP: cancels the running work through the services, then reports what was
    // done. Without work of its own to cancel, a command leaves it to the application, which
    // stops every remaining child process as it quits.
    virtual QCoro::Task<> interrupt();
    // The interrupt cancelled the work and reported it: what the run still waits for is the
    // cancelled work's last events, which may be let in as the program ends.
    virtual bool settledByInterrupt() const { return false; }

    // The words that name the command whose options were read last ("edit trim"), for the hint
    // after a refused command line; empty before.
    const QString &usageName() const { return _usageName; }

protected:
    // Parses `words` into `line`; prints the help and gives false when it was asked for.
    bool parse(CommandLine &line, const QStringList &words);

    // Builds the application's services the way the window does, with only the start-up steps
    // this command needs, and keeps them as long as the command. When a start-up step cannot be
    // done (a data folder that cannot be made, a store that cannot be opened) it says why on
    // standard error and gives null: the command then ends with ExitCode::failure.
    QCoro::Task<AppContext *> openContext(AppStartup::Options options);
    // Null before openContext.
    AppContext *context() const { return _context.get(); }

    Console &_console;

private:
    QString _usageName;
    std::unique_ptr<AppContext> _context;
};
