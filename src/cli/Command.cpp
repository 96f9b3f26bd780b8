/*
 * Default behaviour for commands: an interrupt that does nothing, service start-up that reports
 * failure instead of throwing, and option parsing.
 */
#include "Command.h"

#include "CommandLine.h"

#include "core/FailureReason.h"

QCoro::Task<> Command::interrupt()
{
    co_return;
}

QCoro::Task<AppContext *> Command::openContext(AppStartup::Options options)
{
    try {
        _context = co_await AppStartup::run(options);
    } catch (const std::exception &error) {
        _console.error(FailureReason::startupFailed(error));
        co_return nullptr;
    }
    co_return _context.get();
}

bool Command::parse(CommandLine &line, const QStringList &words)
{
    // Set before parsing, so a UsageError thrown by parse still finds the name for its hint.
    _usageName = line.command();
    if (line.parse(words))
        return true;
    _console.write(Console::Stream::out, line.helpText());
    return false;
}
