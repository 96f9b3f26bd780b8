/*
 * Writes UTF-8 text to standard output or standard error, flushing after every write, and tells
 * whether each stream is a terminal and how many columns it has. Terminal status is read once in
 * the constructor, while the width is asked for again at each call. out, err, error and json all
 * build a line and pass it through write, which makes it printable and hands it to writeRaw.
 */
#include "Console.h"

#include "TerminalText.h"

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

int descriptor(Console::Stream stream)
{
    return stream == Console::Stream::out ? STDOUT_FILENO : STDERR_FILENO;
}

FILE *file(Console::Stream stream)
{
    return stream == Console::Stream::out ? stdout : stderr;
}

} // namespace

Console::Console()
    : _outTerminal(isatty(STDOUT_FILENO) == 1), _errTerminal(isatty(STDERR_FILENO) == 1)
{
}

int Console::width(Stream stream) const
{
    winsize size{};
    // The kernel is asked for the window size only when the stream is a terminal; a redirected
    // stream, a failed ioctl or a reported width of 0 all fall to the 80 below.
    if (isTerminal(stream) && ioctl(descriptor(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

void Console::write(Stream stream, const QString &text)
{
    writeRaw(stream, TerminalText::printable(text));
}

void Console::writeRaw(Stream stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file(stream));
    std::fflush(file(stream));
}

void Console::error(const QString &text)
{
    err(QStringLiteral("virelta: ") + text);
}

void Console::json(const nlohmann::ordered_json &document)
{
    // Replace, never throw, on text that is not valid UTF-8 (a file name from a foreign disk).
    out(TerminalText::jsonEscaped(
        QString::fromStdString(document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace))));
}
