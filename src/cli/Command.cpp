#include "Command.h"

#include "CommandLine.h"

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
