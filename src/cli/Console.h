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

    // Writes the text as it is (no line end added) and flushes.
    void write(Stream stream, const QString &text);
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
