#include "core/process/LineSplitter.h"

#include <algorithm>

namespace {

// Length of the incomplete UTF-8 sequence at the end of `bytes` (0 when it ends on a boundary).
qsizetype incompleteTail(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(bytes.at(n - back));
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead byte
        qsizetype expected = 1;
        if ((c & 0xE0) == 0xC0)
            expected = 2;
        else if ((c & 0xF0) == 0xE0)
            expected = 3;
        else if ((c & 0xF8) == 0xF0)
            expected = 4;
        return expected > back ? back : 0;
    }
    return 0;
}

} // namespace

LineSplitter::LineSplitter(qsizetype maxLineLength) : _maxLineLength(maxLineLength) {}

QStringList LineSplitter::feed(const QByteArray &bytes)
{
    QByteArray data = _partialCharacter + bytes;
    const qsizetype tail = incompleteTail(data);
    _partialCharacter = data.right(tail);
    data.chop(tail);
    // fromUtf8 replaces every invalid sequence with U+FFFD instead of failing.
    _pending += QString::fromUtf8(data);
    return takeLines(false);
}

QStringList LineSplitter::flush()
{
    // A character cut off by the end of the output becomes a replacement character.
    if (!_partialCharacter.isEmpty())
        _pending += QChar::ReplacementCharacter;
    _partialCharacter.clear();
    return takeLines(true);
}

QStringList LineSplitter::takeLines(bool atEnd)
{
    QStringList lines;
    qsizetype start = 0;
    if (_pendingCarriageReturn && !_pending.isEmpty()) {
        // "\r" ended the previous line; a "\n" right after it belongs to the same terminator.
        if (_pending.at(0) == QLatin1Char('\n'))
            start = 1;
        _pendingCarriageReturn = false;
    }
    for (qsizetype i = std::max(start, _scanned); i < _pending.size(); ++i) {
        const QChar c = _pending.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
            if (i - start >= _maxLineLength) {
                lines << _pending.mid(start, i - start);
                start = i;
            }
            continue;
        }
        lines << _pending.mid(start, i - start);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < _pending.size()) {
                if (_pending.at(i + 1) == QLatin1Char('\n'))
                    ++i;
            } else {
                _pendingCarriageReturn = true;
            }
        }
        start = i + 1;
    }
    _pending.remove(0, start);
    while (_pending.size() > _maxLineLength) {
        lines << _pending.left(_maxLineLength);
        _pending.remove(0, _maxLineLength);
    }
    _scanned = _pending.size();
    if (atEnd) {
        if (!_pending.isEmpty())
            lines << _pending;
        _pending.clear();
        _scanned = 0;
        _pendingCarriageReturn = false;
    }
    return lines;
}
