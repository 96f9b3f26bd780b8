/*
 * Turns yt-dlp output lines into progress events by testing each line against a fixed order of
 * markers, and the first one that matches decides the outcome. A "[download]" line with a percent
 * sign goes to progressLine, which finds the percent, total, speed and ETA with the hand-written
 * readers, converts them with std::from_chars, and rejects the whole line if any value is
 * malformed or overflows. Destination and playlist lines update `_current`, and progress events
 * copy their file name and playlist position from it. Completed, merging and failed events are
 * returned but not stored in `_current`.
 */
#include "core/ytdlp/YtDlpProgressParser.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// The fields of a progress line ("12.5% of ~10.00MiB at 1.00MiB/s ETA 00:05") are read by hand:
// the parser sees every line of every download, and four regular expressions per line made it the
// slowest of the parsers. The readers below accept exactly what these patterns would, taking the
// leftmost match:
//   percent  ([0-9]+\.?[0-9]*)\s*%
//   total    of\s+~?([0-9]+\.?[0-9]*)\s*(B|KiB|MiB|GiB|TiB)
//   speed    at\s+([0-9]+\.?[0-9]*)\s*(B|KiB|MiB|GiB)/s
//   eta      ETA\s+([0-9]+:)?([0-9]+):([0-9]+)
// They work on std::u16string_view: for needles this short its search and the standard number
// conversions cost a fraction of QString's.
using Text = std::u16string_view;

// A view into the QString's own UTF-16 buffer, with no copy, so it is valid only while `line`
// lives.
Text textOf(QStringView line)
{
    return {reinterpret_cast<const char16_t *>(line.utf16()), static_cast<std::size_t>(line.size())};
}

bool has(QStringView line, Text needle)
{
    return textOf(line).find(needle) != Text::npos;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// What "\s" matches without Unicode properties: ASCII white space only.
bool isSpace(char16_t c)
{
    // Tab, line feed, vertical tab, form feed and carriage return lie between '\t' and '\r'.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

std::size_t skipDigits(Text text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

std::size_t skipSpaces(Text text, std::size_t at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The end of "[0-9]+\.?[0-9]*" starting at `at`, or nothing when no digit is there.
std::optional<std::size_t> numberEnd(Text text, std::size_t at)
{
    const std::size_t digits = skipDigits(text, at);
    if (digits == at)
        return std::nullopt;
    // "12.5" ends after the 5, "12." ends after the point, and "12" ends after the 2.
    if (digits < text.size() && text[digits] == u'.')
        return skipDigits(text, digits + 1);
    return digits;
}

std::optional<Text> findPercent(Text line)
{
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (!isDigit(line[at]))
            continue;
        // Safe to dereference, because line[at] is a digit, so numberEnd always finds a number
        // here.
        const std::size_t end = *numberEnd(line, at);
        const std::size_t sign = skipSpaces(line, end);
        if (sign < line.size() && line[sign] == u'%')
            return line.substr(at, end - at);
        // A start later in the same run of digits reaches the same end and fails the same way.
        at = skipDigits(line, at) - 1;
    }
    return std::nullopt;
}

struct Quantity {
    Text number;
    Text unit;
};

struct QuantityPattern {
    Text keyword;
    bool approximate; // "~" may stand before the number
    std::initializer_list<Text> units;
    Text suffix;
};

std::optional<Quantity> findQuantity(Text line, const QuantityPattern &pattern)
{
    // Each occurrence of the keyword is tried, including one inside a word. In "format 22", the
    // "at" is followed by "22" but no unit, so the loop moves on.
    for (std::size_t from = line.find(pattern.keyword); from != Text::npos;
         from = line.find(pattern.keyword, from + 1)) {
        const std::size_t afterKeyword = from + pattern.keyword.size();
        std::size_t at = skipSpaces(line, afterKeyword);
        // "\s+" needs at least one space after the keyword.
        if (at == afterKeyword)
            continue;
        if (pattern.approximate && at < line.size() && line[at] == u'~')
            ++at;
        const std::optional<std::size_t> end = numberEnd(line, at);
        if (!end)
            continue;
        const Text rest = line.substr(skipSpaces(line, *end));
        for (const Text unit : pattern.units) {
            // With an empty suffix (the total), "10.00MiBx" still matches "MiB". With "/s" (the
            // speed), "1.00MiB" alone does not match.
            if (rest.starts_with(unit) && rest.substr(unit.size()).starts_with(pattern.suffix))
                return Quantity{line.substr(at, *end - at), rest.substr(0, unit.size())};
        }
    }
    return std::nullopt;
}

const QuantityPattern kTotal{u"of", true, {u"B", u"KiB", u"MiB", u"GiB", u"TiB"}, u""};
const QuantityPattern kSpeed{u"at", false, {u"B", u"KiB", u"MiB", u"GiB"}, u"/s"};

struct Clock {
    Text hours; // empty when the line gives minutes and seconds only
    Text minutes;
    Text seconds;
};

std::optional<Clock> findEta(Text line)
{
    const Text keyword(u"ETA");
    for (std::size_t from = line.find(keyword); from != Text::npos; from = line.find(keyword, from + 1)) {
        const std::size_t afterKeyword = from + keyword.size();
        const std::size_t first = skipSpaces(line, afterKeyword);
        const std::size_t firstEnd = skipDigits(line, first);
        // Needs at least one space after "ETA", at least one digit, then a colon.
        if (first == afterKeyword || firstEnd == first || firstEnd >= line.size() || line[firstEnd] != u':')
            continue;
        const std::size_t second = firstEnd + 1;
        const std::size_t secondEnd = skipDigits(line, second);
        if (secondEnd == second)
            continue;
        // With a third digit group, the clock reads hours:minutes:seconds. "ETA 01:02:03" gives
        // 01, 02, 03. Otherwise, as in "ETA 00:05" or "ETA 1:02:", the first two groups are read
        // as minutes and seconds.
        if (secondEnd < line.size() && line[secondEnd] == u':') {
            const std::size_t thirdEnd = skipDigits(line, secondEnd + 1);
            if (thirdEnd > secondEnd + 1)
                return Clock{line.substr(first, firstEnd - first), line.substr(second, secondEnd - second),
                             line.substr(secondEnd + 1, thirdEnd - secondEnd - 1)};
        }
        return Clock{{}, line.substr(first, firstEnd - first), line.substr(second, secondEnd - second)};
    }
    return std::nullopt;
}

const QRegularExpression &playlistPattern()
{
    // Compiled once, on the first call.
    static const QRegularExpression pattern(QStringLiteral("([0-9]+)\\s+of\\s+([0-9]+)"));
    return pattern;
}

// The ASCII digits (and point) the readers above found, for std::from_chars.
QVarLengthArray<char, 32> ascii(Text digits)
{
    QVarLengthArray<char, 32> result(static_cast<qsizetype>(digits.size()));
    // Narrowing each char16_t loses nothing, because the readers pass only ASCII digits and the
    // point.
    std::transform(digits.begin(), digits.end(), result.begin(), [](char16_t c) { return static_cast<char>(c); });
    return result;
}

// A decimal number that a double holds as a finite value.
std::optional<double> parseReal(Text number)
{
    const QVarLengthArray<char, 32> text = ascii(number);
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || end != text.end() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rounds half away from zero; nothing outside the 64-bit range.
std::optional<qint64> roundToInteger(double value)
{
    const double rounded = std::round(value);
    // 2^63 is excluded because it does not fit in qint64. NaN fails both comparisons, so the
    // negated form rejects it too.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

qint64 parseOr(Text digits, qint64 fallback)
{
    const QVarLengthArray<char, 32> text = ascii(digits);
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // An empty or out-of-range number gives the fallback. An absent hours group reads as 0 this
    // way.
    return error == std::errc() && end == text.end() && !text.isEmpty() ? value : fallback;
}

QStringView viewOf(Text text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<qint64> YtDlpProgressParser::parseSize(QStringView unit, double value)
{
    // "B" and any unknown unit keep the factor 1. For example, 1.5 with "KiB" gives 1536.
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
    // Seeded on the first call, so copyWith and progressLine always have an event to read from.
    if (!_current)
        _current = DownloadProgress{};

    // Any such line is handled here. If progressLine rejects it, nothing is returned and no later
    // marker is tried.
    if (has(line, u"[download]") && line.contains(u'%')) {
        std::optional<DownloadProgress> event = progressLine(line);
        // A rejected line keeps the last good event.
        if (event)
            _current = event;
        return event;
    }

    if (has(line, u"[download] Destination:")) {
        const QString marker = QStringLiteral("Destination:");
        // The text after the last "Destination:", trimmed.
        const QString filename = line.mid(line.lastIndexOf(marker) + marker.size()).trimmed();
        _current = _current->copyWith({.filename = filename});
        return _current;
    }

    if (has(line, u"has already been downloaded")) {
        const QString marker = QStringLiteral("[download]");
        const qsizetype at = line.lastIndexOf(marker);
        // Without "[download]", the whole line is searched for the name.
        QString rest = at >= 0 ? line.mid(at + marker.size()) : line;
        const qsizetype cut = rest.indexOf(QLatin1String("has already"));
        if (cut >= 0)
            rest.truncate(cut);
        // Not stored in `_current`, so later progress lines keep the earlier file name and
        // playlist position.
        DownloadProgress done;
        done.progress = 1.0;
        done.filename = rest.trimmed();
        done.status = DownloadStatus::completed;
        return done;
    }

    if (has(line, u"Downloading video") || has(line, u"Downloading item")) {
        const QRegularExpressionMatch match = playlistPattern().match(line);
        if (match.hasMatch()) {
            // "Downloading item 3 of 12" sets index 3 and count 12. A number that overflows falls
            // back to 1.
            _current = _current->copyWith(
                {.playlistIndex = parseOr(textOf(match.capturedView(1)), 1),
                 .playlistCount = parseOr(textOf(match.capturedView(2)), 1)});
            return _current;
        }
    }

    if (has(line, u"[Merger]") || has(line, u"[ffmpeg]"))
        return _current->copyWith({.status = DownloadStatus::merging});

    if (line.startsWith(u"ERROR:")) {
        DownloadProgress failed;
        failed.status = DownloadStatus::failed;
        // Skips "ERROR:" and the character after it, assumed to be a space. trimmed removes any
        // further spaces.
        failed.error = line.mid(7).trimmed();
        return failed;
    }

    return std::nullopt;
}

std::optional<DownloadProgress> YtDlpProgressParser::progressLine(const QString &text) const
{
    const Text line = textOf(text);
    double fraction = 0.0;
    // With no percent, the fraction stays 0, so downloadedBytes becomes 0 when a total is given.
    if (const std::optional<Text> number = findPercent(line)) {
        const std::optional<double> percent = parseReal(*number);
        // A number that cannot be read rejects the whole line rather than just dropping this
        // field.
        if (!percent)
            return std::nullopt;
        fraction = *percent / 100.0;
    }

    DownloadProgress event;
    if (const std::optional<Quantity> total = findQuantity(line, kTotal)) {
        const std::optional<double> amount = parseReal(total->number);
        if (!amount)
            return std::nullopt;
        event.totalBytes = parseSize(viewOf(total->unit), *amount);
        if (!event.totalBytes)
            return std::nullopt;
        // The unclamped fraction: a line above 100 % still tells how many bytes arrived.
        const std::optional<qint64> downloaded = roundToInteger(static_cast<double>(*event.totalBytes) * fraction);
        if (!downloaded)
            return std::nullopt;
        event.downloadedBytes = *downloaded;
    }

    if (const std::optional<Quantity> speed = findQuantity(line, kSpeed)) {
        const std::optional<double> amount = parseReal(speed->number);
        if (!amount)
            return std::nullopt;
        const std::optional<qint64> bytes = parseSize(viewOf(speed->unit), *amount);
        if (!bytes)
            return std::nullopt;
        // The speed is rounded to whole bytes before it is stored as a double. "1.50KiB/s" gives
        // 1536.0.
        event.speed = static_cast<double>(*bytes);
    }

    if (const std::optional<Clock> eta = findEta(line)) {
        const qint64 hours = parseOr(eta->hours, 0);
        const qint64 minutes = parseOr(eta->minutes, 0);
        const qint64 seconds = parseOr(eta->seconds, 0);
        qint64 total = 0;
        qint64 minuteSeconds = 0;
        // "ETA 1:02:03" gives 3600 + 120 + 3 = 3723 seconds. A result that overflows qint64
        // rejects the line.
        if (__builtin_mul_overflow(hours, 3600, &total) || __builtin_mul_overflow(minutes, 60, &minuteSeconds) ||
            __builtin_add_overflow(total, minuteSeconds, &total) || __builtin_add_overflow(total, seconds, &total))
            return std::nullopt;
        event.eta = std::chrono::seconds(total);
    }

    // Only the reported progress is clamped; downloadedBytes above used the unclamped fraction.
    event.progress = std::clamp(fraction, 0.0, 1.0);
    // `_current` is never empty here, because parseLine seeds it before calling progressLine.
    event.filename = _current->filename;
    event.playlistIndex = _current->playlistIndex;
    event.playlistCount = _current->playlistCount;
    event.status = DownloadStatus::downloading;
    return event;
}
