/*
 * Shared helpers for the fuzz targets: quiet diagnostics once, abort on a broken property, and
 * ChunkedLines, which splits an input into text and read lengths and runs the text through
 * LineSplitter both whole and in those pieces.
 */
#include "Fuzz.h"

#include "core/process/LineSplitter.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

void setUp()
{
    // A function-local static runs its initializer only on the first call.
    static const bool done = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("virelta.diag=false"));
        return true;
    }();
    (void)done;
}

void fail(const char *target, const QString &what)
{
    std::fprintf(stderr, "fuzz_%s: %s\n", target, qPrintable(what));
    // Aborting makes the fuzzer record this input as a crash.
    std::abort();
}

ChunkedLines::ChunkedLines(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return;
    const std::uint8_t last = data[size - 1];
    // Clamped to size - 1 so the length bytes never include the last byte. For size 5 and a last
    // byte of 11: three cuts, choice 1, text of one byte.
    const std::size_t cuts = std::min<std::size_t>(last & 7, size - 1);
    _choice = last >> 3;
    const std::size_t textSize = size - 1 - cuts;
    for (std::size_t i = textSize; i < size - 1; ++i)
        _lengths.push_back(data[i] + 1);
    _text = QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(textSize));
}

std::vector<QByteArray> ChunkedLines::chunks() const
{
    if (_lengths.empty())
        return {_text};
    std::vector<QByteArray> pieces;
    qsizetype at = 0;
    // The lengths repeat until the text runs out; mid shortens the final piece.
    for (std::size_t turn = 0; at < _text.size(); ++turn) {
        const qsizetype length = _lengths[turn % _lengths.size()];
        pieces.push_back(_text.mid(at, length));
        at += length;
    }
    return pieces;
}

QStringList ChunkedLines::whole() const
{
    LineSplitter splitter;
    QStringList lines = splitter.feed(_text);
    // flush yields a final line that has no newline.
    lines += splitter.flush();
    return lines;
}

QStringList ChunkedLines::chunked() const
{
    LineSplitter splitter;
    QStringList lines;
    for (const QByteArray &piece : chunks())
        lines += splitter.feed(piece);
    lines += splitter.flush();
    return lines;
}

QStringList ChunkedLines::lines(const char *target) const
{
    QStringList once = whole();
    if (once != chunked())
        fail(target, QStringLiteral("the lines depend on how the output was cut into reads"));
    return once;
}

bool isSha256Hex(const QString &text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

QString text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

} // namespace Fuzz
