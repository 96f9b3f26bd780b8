#include "TimeArgument.h"

#include <QRegularExpression>
#include <QStringList>

namespace TimeArgument {

std::optional<std::chrono::microseconds> parse(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:(\\d+):)?(?:(\\d+):)?(\\d+)(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // With two colons the first number is hours; with one it is minutes.
    const bool hasHours = !match.captured(2).isEmpty();
    const qint64 hours = hasHours ? match.captured(1).toLongLong() : 0;
    const qint64 minutes = hasHours ? match.captured(2).toLongLong() : match.captured(1).toLongLong();
    const qint64 seconds = match.captured(3).toLongLong();
    const qint64 micros = match.captured(4).leftJustified(6, QLatin1Char('0')).toLongLong();
    // Nine digits of hours is already past any media; refuse before the sum could overflow.
    if (hours > 99999999 || minutes > 99999999 || seconds > 99999999)
        return std::nullopt;
    return std::chrono::microseconds(((hours * 60 + minutes) * 60 + seconds) * 1000000 + micros);
}

} // namespace TimeArgument
