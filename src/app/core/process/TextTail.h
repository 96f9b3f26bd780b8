#pragma once

#include <QString>
#include <deque>
#include <optional>

// What is kept of a long line-by-line text, such as ffmpeg's standard error: the last lines (a
// failure is explained at the end) and the first line that speaks of an error (it often names the
// cause; what follows are its consequences). Everything else streams past, so a program that
// prints millions of warnings costs a fixed amount of memory.
class TextTail {
public:
    explicit TextTail(int keptLines = 300);

    void append(const QString &line);

    // The first error line (when it has scrolled out of the tail), a marker for what was left out,
    // then the tail; one "line\n" each.
    QString text() const;
    int lineCount() const { return _lineCount; }
    int droppedCount() const { return _dropped; }

    static bool speaksOfError(const QString &line);

private:
    int _keptLines;
    std::deque<QString> _tail;
    std::optional<QString> _firstError;
    int _firstErrorAt = 0; // its line number, from 1
    int _lineCount = 0;
    int _dropped = 0;
};
