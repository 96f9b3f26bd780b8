#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Standard output and standard error as UTF-8 text, and whether each is a terminal.
class Console {
public:
    enum class Stream { out, err };

    Console();

    bool isTerminal(Stream stream) const { return stream == Stream::out ? _outTerminal : _errTerminal; }
    // Columns of the terminal behind the stream; 80 when it is not a terminal or does not say.
    int width(Stream stream) const;

    // Writes the text (no line end added) and flushes. Control characters in it (ESC, BEL, …,
    // see TerminalText::printable) are replaced: no text printed here can steer the terminal.
    void write(Stream stream, const QString &text);
    // Writes as it is: only for the program's own cursor movements, composed with text that has
    // already passed TerminalText::printable.
    void writeRaw(Stream stream, const QString &text);
    void out(const QString &line) { write(Stream::out, line + QLatin1Char('\n')); }
    void err(const QString &line) { write(Stream::err, line + QLatin1Char('\n')); }
    // "virelta: {text}" on standard error.
    void error(const QString &text);
    // Indented JSON on standard output, one document.
    void json(const nlohmann::ordered_json &document);

private:
    bool _outTerminal = false;
    bool _errTerminal = false;
};
