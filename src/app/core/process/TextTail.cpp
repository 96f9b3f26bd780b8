#include "core/process/TextTail.h"

#include <algorithm>

namespace {

// A line longer than this is cut: the tail is for reading a reason, not for keeping data.
constexpr qsizetype kMaxLineLength = 4096;

} // namespace

TextTail::TextTail(int keptLines) : _keptLines(std::max(1, keptLines)) {}

bool TextTail::speaksOfError(const QString &line)
{
    return line.contains(QLatin1String("error"), Qt::CaseInsensitive) ||
           line.contains(QLatin1String("failed"), Qt::CaseInsensitive) ||
           line.contains(QLatin1String("invalid"), Qt::CaseInsensitive);
}

void TextTail::append(const QString &line)
{
    ++_lineCount;
    QString kept = line.size() > kMaxLineLength ? line.left(kMaxLineLength) : line;
    if (!_firstError && speaksOfError(kept)) {
        _firstError = kept;
        _firstErrorAt = _lineCount;
    }
    _tail.push_back(std::move(kept));
    if (static_cast<int>(_tail.size()) > _keptLines) {
        _tail.pop_front();
        ++_dropped;
    }
}

QString TextTail::text() const
{
    QString text;
    // Line numbers of the tail start after the dropped ones.
    if (_firstError && _firstErrorAt <= _dropped)
        text += *_firstError + QLatin1Char('\n');
    if (_dropped > 0)
        text += QStringLiteral("[... %1 lines ...]\n").arg(_dropped);
    for (const QString &line : _tail)
        text += line + QLatin1Char('\n');
    return text;
}
