#include "Command.h"

#include "CommandLine.h"
#include "ProgressPrinter.h"

QCoro::Task<> Command::interrupt()
{
    co_return;
}

bool Command::parse(CommandLine &line, const QStringList &words)
{
    _usageName = line.command();
    if (line.parse(words))
        return true;
    _console.write(Console::Stream::out, line.helpText());
    return false;
}

void Command::report(const RunSummary &summary, bool json, ProgressPrinter *printer)
{
    if (_reported)
        return;
    _reported = true;
    if (printer)
        printer->clear();
    if (json)
        _console.json(summary.toJson());
    else
        _console.out(summary.text());
}
