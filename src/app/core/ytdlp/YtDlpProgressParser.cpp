#include "core/ytdlp/YtDlpProgressParser.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// [0-9] rather than \d: Qt's \d also takes digits of other scripts, which no number parser reads.
const QRegularExpression &fractionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("([0-9]+\\.?[0-9]*)\\s*%"));
    return pattern;
}

const QRegularExpression &totalPattern()
{
    static const QRegularExpression pattern(QStringLiteral("of\\s+~?([0-9]+\\.?[0-9]*)\\s*(B|KiB|MiB|GiB|TiB)"));
    return pattern;
}

const QRegularExpression &speedPattern()
{
    static const QRegularExpression pattern(QStringLiteral("at\\s+([0-9]+\\.?[0-9]*)\\s*(B|KiB|MiB|GiB)/s"));
    return pattern;
}

const QRegularExpression &etaPattern()
{
    static const QRegularExpression pattern(QStringLiteral("ETA\\s+([0-9]+:)?([0-9]+):([0-9]+)"));
    return pattern;
}

const QRegularExpression &playlistPattern()
{
    static const QRegularExpression pattern(QStringLiteral("([0-9]+)\\s+of\\s+([0-9]+)"));
    return pattern;
}

// A decimal number that a double holds as a finite value.
std::optional<double> parseReal(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rounds half away from zero; nothing outside the 64-bit range.
std::optional<qint64> roundToInteger(double value)
{
    const double rounded = std::round(value);
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

qint64 parseOr(const QString &text, qint64 fallback)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

std::optional<qint64> YtDlpProgressParser::parseSize(const QString &unit, double value)
{
    double factor = 1;
    if (unit == QLatin1String("KiB"))
        factor = 1024.0;
    else if (unit == QLatin1String("MiB"))
        factor = 1048576.0;
    else if (unit == QLatin1String("GiB"))
        factor = 1073741824.0;
    else if (unit == QLatin1String("TiB"))
        factor = 1099511627776.0;
    return roundToInteger(value * factor);
}

std::optional<DownloadProgress> YtDlpProgressParser::parseLine(const QString &line, const QString &taskId)
{
    Q_UNUSED(taskId);
    if (!_current)
        _current = DownloadProgress{};

    if (line.contains(QLatin1String("[download]")) && line.contains(QLatin1Char('%'))) {
        std::optional<DownloadProgress> event = progressLine(line);
        if (event)
            _current = event;
        return event;
    }

    if (line.contains(QLatin1String("[download] Destination:"))) {
        const QString marker = QStringLiteral("Destination:");
        const QString filename = line.mid(line.lastIndexOf(marker) + marker.size()).trimmed();
        _current = _current->copyWith({.filename = filename});
        return _current;
    }

    if (line.contains(QLatin1String("has already been downloaded"))) {
        const QString marker = QStringLiteral("[download]");
        const qsizetype at = line.lastIndexOf(marker);
        QString rest = at >= 0 ? line.mid(at + marker.size()) : line;
        const qsizetype cut = rest.indexOf(QLatin1String("has already"));
        if (cut >= 0)
            rest.truncate(cut);
        DownloadProgress done;
        done.progress = 1.0;
        done.filename = rest.trimmed();
        done.status = DownloadStatus::completed;
        return done;
    }

    if (line.contains(QLatin1String("Downloading video")) || line.contains(QLatin1String("Downloading item"))) {
        const QRegularExpressionMatch match = playlistPattern().match(line);
        if (match.hasMatch()) {
            _current = _current->copyWith(
                {.playlistIndex = parseOr(match.captured(1), 1), .playlistCount = parseOr(match.captured(2), 1)});
            return _current;
        }
    }

    if (line.contains(QLatin1String("[Merger]")) || line.contains(QLatin1String("[ffmpeg]")))
        return _current->copyWith({.status = DownloadStatus::merging});

    if (line.startsWith(QLatin1String("ERROR:"))) {
        DownloadProgress failed;
        failed.status = DownloadStatus::failed;
        failed.error = line.mid(7).trimmed();
        return failed;
    }

    return std::nullopt;
}

std::optional<DownloadProgress> YtDlpProgressParser::progressLine(const QString &line) const
{
    double fraction = 0.0;
    if (const QRegularExpressionMatch match = fractionPattern().match(line); match.hasMatch()) {
        const std::optional<double> percent = parseReal(match.captured(1));
        if (!percent)
            return std::nullopt;
        fraction = *percent / 100.0;
    }

    DownloadProgress event;
    if (const QRegularExpressionMatch match = totalPattern().match(line); match.hasMatch()) {
        const std::optional<double> amount = parseReal(match.captured(1));
        if (!amount)
            return std::nullopt;
        event.totalBytes = parseSize(match.captured(2), *amount);
        if (!event.totalBytes)
            return std::nullopt;
        // The unclamped fraction: a line above 100 % still tells how many bytes arrived.
        const std::optional<qint64> downloaded = roundToInteger(static_cast<double>(*event.totalBytes) * fraction);
        if (!downloaded)
            return std::nullopt;
        event.downloadedBytes = *downloaded;
    }

    if (const QRegularExpressionMatch match = speedPattern().match(line); match.hasMatch()) {
        const std::optional<double> amount = parseReal(match.captured(1));
        if (!amount)
            return std::nullopt;
        const std::optional<qint64> speed = parseSize(match.captured(2), *amount);
        if (!speed)
            return std::nullopt;
        event.speed = static_cast<double>(*speed);
    }

    if (const QRegularExpressionMatch match = etaPattern().match(line); match.hasMatch()) {
        QString hoursText = match.captured(1);
        hoursText.chop(1);
        const qint64 hours = parseOr(hoursText, 0);
        const qint64 minutes = parseOr(match.captured(2), 0);
        const qint64 seconds = parseOr(match.captured(3), 0);
        qint64 total = 0;
        qint64 minuteSeconds = 0;
        if (__builtin_mul_overflow(hours, 3600, &total) || __builtin_mul_overflow(minutes, 60, &minuteSeconds) ||
            __builtin_add_overflow(total, minuteSeconds, &total) || __builtin_add_overflow(total, seconds, &total))
            return std::nullopt;
        event.eta = std::chrono::seconds(total);
    }

    event.progress = std::clamp(fraction, 0.0, 1.0);
    event.filename = _current->filename;
    event.playlistIndex = _current->playlistIndex;
    event.playlistCount = _current->playlistCount;
    event.status = DownloadStatus::downloading;
    return event;
}
