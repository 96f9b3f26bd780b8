/*
 * Turns ffmpeg's two progress outputs into ConvertProgress events. Key=value lines from
 * "-progress" are buffered until a "progress" line closes the block, which is then read as a
 * whole. Status lines from standard error are matched field by field with regular expressions.
 * Parsed values stay in members between calls, so an event carries the last known speed and time
 * even when a line lacks them. The fraction is current time over the total duration given at
 * construction; completed, failed and cancelled build the terminal events.
 */
#include "core/ffmpeg/FFmpegProgressParser.h"

#include "core/Diagnostics.h"
#include "core/process/ProcessResult.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::optional<qint64> integerOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> realOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Non-finite values are rejected as if they did not parse.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString textOf(const std::optional<double> &value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString textOf(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString textOf(const std::optional<std::chrono::microseconds> &value)
{
    return value ? formatDuration(*value) : QStringLiteral("null");
}

QString percent(double fraction)
{
    return QString::number(fraction * 100.0, 'f', 1);
}

// "time=HH:MM:SS.ff…": the fraction's digits are a decimal fraction of a second, whatever their number.
std::optional<std::chrono::microseconds> timeOf(const QRegularExpressionMatch &match)
{
    const auto hours = integerOf(match.captured(1));
    const auto minutes = integerOf(match.captured(2));
    const auto seconds = integerOf(match.captured(3));
    // Prefixing "0." makes the digits a decimal fraction whatever their count: "5" is 0.5 s, "05"
    // and "050" are 0.05 s.
    const auto fraction = realOf(QStringLiteral("0.") + match.captured(4));
    // Minutes and seconds past 59 are no clock reading (and a long run of digits would overflow).
    if (!hours || !minutes || !seconds || !fraction || *hours > 2'000'000'000 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    // E.g. time=00:01:02.50 gives 62 s, then 62,000,000 + 500,000 = 62,500,000 µs.
    const qint64 wholeSeconds = *hours * 3600 + *minutes * 60 + *seconds;
    return std::chrono::microseconds(wholeSeconds * 1'000'000 + std::llround(*fraction * 1e6));
}

} // namespace

FFmpegProgressParser::FFmpegProgressParser(QString taskId, std::chrono::microseconds totalDuration)
    : _taskId(std::move(taskId)), _totalDuration(totalDuration)
{
}

bool FFmpegProgressParser::canComputeFraction() const
{
    // A total under one microsecond, zero included, means no known length, and the fraction stays
    // 0.
    return _currentTime && _totalDuration >= std::chrono::microseconds(1);
}

double FFmpegProgressParser::fraction() const
{
    if (!canComputeFraction())
        return 0.0;
    const double value = static_cast<double>(_currentTime->count()) / static_cast<double>(_totalDuration.count());
    // Clamped so an overshoot reads as done: 11 s into a 10 s total gives 1.0, not 1.1.
    return std::clamp(value, 0.0, 1.0);
}

ConvertProgress FFmpegProgressParser::event(double progress, TaskStatus state) const
{
    ConvertProgress progressEvent;
    progressEvent.progress = progress;
    progressEvent.speed = _speed;
    progressEvent.currentTime = _currentTime;
    progressEvent.totalDuration = _totalDuration;
    progressEvent.state = state;
    return progressEvent;
}

std::optional<ConvertProgress> FFmpegProgressParser::parseProgressLine(const QString &line)
{
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    // Lines without '=' are ignored; the key ends at the first '=', so a value may itself hold
    // one.
    if (trimmed.isEmpty() || equals < 0)
        return std::nullopt;
    const QString key = trimmed.left(equals);
    const QString value = trimmed.mid(equals + 1);
    // A key repeated within one block keeps only its latest value.
    _buffer.insert(key, value);
    Diagnostics::print("FFmpegProgressParser.parseProgressLine",
                       [&] { return QStringLiteral("Buffered: %1=%2").arg(key, value); });
    // Only the "progress" key closes a block; every other line just waits in the buffer.
    if (key != QLatin1String("progress"))
        return std::nullopt;
    Diagnostics::print("FFmpegProgressParser.parseProgressLine", [&] {
        return QStringLiteral("Progress marker detected: %1, building progress from buffer").arg(value);
    });
    return _buildProgressFromBuffer();
}

ConvertProgress FFmpegProgressParser::_buildProgressFromBuffer()
{
    constexpr const char *where = "FFmpegProgressParser._buildProgressFromBuffer";
    // Frame, fps and total size are replaced from each block and become empty when the block lacks
    // them or holds no number.
    _frame = integerOf(_buffer.value(QStringLiteral("frame")));
    _fps = realOf(_buffer.value(QStringLiteral("fps")));
    _totalSize = integerOf(_buffer.value(QStringLiteral("total_size")));

    const QString bitrate = _buffer.value(QStringLiteral("bitrate"));
    // Bitrate and speed change only when the value ends in its unit, so "N/A" keeps the previous
    // reading; chopped(7) strips "kbits/s", e.g. "1234.5kbits/s" to 1234.5.
    if (bitrate.endsWith(QLatin1String("kbits/s")))
        _bitrate = realOf(bitrate.chopped(7));
    const QString speed = _buffer.value(QStringLiteral("speed"));
    if (speed.endsWith(QLatin1Char('x')))
        _speed = realOf(speed.chopped(1));

    // out_time_us is preferred; when neither time key parses, the last known time is kept.
    if (const auto us = integerOf(_buffer.value(QStringLiteral("out_time_us"))))
        _currentTime = std::chrono::microseconds(*us);
    else if (const auto ms = integerOf(_buffer.value(QStringLiteral("out_time_ms"))))
        _currentTime = std::chrono::microseconds(*ms); // microseconds, despite the key's name

    if (!canComputeFraction())
        Diagnostics::print(where, [&] {
            return QStringLiteral("Cannot calculate progress - currentTime: %1, totalDuration: %2")
                .arg(textOf(_currentTime), formatDuration(_totalDuration));
        });
    const double progress = fraction();
    const QString progressState = _buffer.value(QStringLiteral("progress"));
    // Any progress value other than "end" counts as still running.
    const TaskStatus state = progressState == QLatin1String("end") ? TaskStatus::completed : TaskStatus::running;
    Diagnostics::print(
        where, [&] { return QStringLiteral("State: %1 (progressState: %2)").arg(toString(state), progressState); });
    Diagnostics::print(where, [&] {
        return QStringLiteral("Final: frame=%1, fps=%2, speed=%3, progress=%4%")
            .arg(textOf(_frame), textOf(_fps), textOf(_speed), percent(progress));
    });
    // Clearing the buffer keeps one block's keys out of the next.
    _buffer.clear();
    return event(progress, state);
}

std::optional<ConvertProgress> FFmpegProgressParser::parseStderrLine(const QString &line)
{
    constexpr const char *where = "FFmpegProgressParser.parseStderrLine";
    // Lines with neither field are skipped before any pattern runs.
    if (!line.contains(QLatin1String("frame=")) && !line.contains(QLatin1String("time=")))
        return std::nullopt;

    static const QRegularExpression framePattern(QStringLiteral("frame=\\s*(\\d+)"));
    static const QRegularExpression fpsPattern(QStringLiteral("fps=\\s*([\\d.]+)"));
    static const QRegularExpression bitratePattern(QStringLiteral("bitrate=\\s*([\\d.]+)kbits/s"));
    static const QRegularExpression speedPattern(QStringLiteral("speed=\\s*([\\d.]+)x"));
    static const QRegularExpression sizePattern(QStringLiteral("size=\\s*(\\d+)kB"));
    static const QRegularExpression timePattern(QStringLiteral("time=(\\d+):(\\d+):(\\d+)\\.(\\d+)"));

    if (const auto match = framePattern.match(line); match.hasMatch()) {
        if (const auto frame = integerOf(match.captured(1))) {
            _frame = frame;
            Diagnostics::print(where, [&] { return QStringLiteral("Parsed frame: %1").arg(*frame); });
        }
    }
    if (const auto match = fpsPattern.match(line); match.hasMatch()) {
        // Unlike the other fields, fps is assigned even when it does not parse (e.g. a lone "."),
        // which clears the previous value.
        _fps = realOf(match.captured(1));
        Diagnostics::print(where, [&] { return QStringLiteral("Parsed fps: %1").arg(textOf(_fps)); });
    }
    if (const auto match = bitratePattern.match(line); match.hasMatch()) {
        if (const auto bitrate = realOf(match.captured(1))) {
            _bitrate = bitrate;
            Diagnostics::print(where, [&] { return QStringLiteral("Parsed bitrate: %1").arg(*bitrate); });
        }
    }
    if (const auto match = speedPattern.match(line); match.hasMatch()) {
        if (const auto speed = realOf(match.captured(1))) {
            _speed = speed;
            Diagnostics::print(where, [&] { return QStringLiteral("Parsed speed: %1").arg(*speed); });
        }
    }
    if (const auto match = sizePattern.match(line); match.hasMatch()) {
        const auto kilobytes = integerOf(match.captured(1));
        // Kilobytes are multiplied by 1024; a count large enough to overflow qint64 is dropped and
        // the old size kept.
        if (kilobytes && *kilobytes <= std::numeric_limits<qint64>::max() / 1024) {
            _totalSize = *kilobytes * 1024;
            Diagnostics::print(where, [&] { return QStringLiteral("Parsed totalSize: %1").arg(*_totalSize); });
        }
    }
    if (const auto match = timePattern.match(line); match.hasMatch()) {
        if (const auto time = timeOf(match)) {
            _currentTime = time;
            Diagnostics::print(where,
                               [&] { return QStringLiteral("Parsed currentTime: %1").arg(formatDuration(*time)); });
        }
    }

    if (!canComputeFraction()) {
        Diagnostics::print(where, [&] {
            return QStringLiteral("Cannot calculate progress: currentTime=%1, totalDuration=%2")
                .arg(textOf(_currentTime), formatDuration(_totalDuration));
        });
    }
    const double progress = fraction();
    Diagnostics::print(where, [&] {
        return QStringLiteral("Calculated progress: %1% (currentTime: %2 / totalDuration: %3)")
            .arg(percent(progress), textOf(_currentTime), formatDuration(_totalDuration));
    });
    // A standard error line never signals the end; completion comes from completed().
    return event(progress, TaskStatus::running);
}

ConvertProgress FFmpegProgressParser::completed() const
{
    ConvertProgress progressEvent = event(1.0, TaskStatus::completed);
    // The completed event reports the whole duration as played, whatever time was last parsed.
    progressEvent.currentTime = _totalDuration;
    return progressEvent;
}

ConvertProgress FFmpegProgressParser::failed() const
{
    // Failure and cancellation report the last fraction reached.
    return event(fraction(), TaskStatus::failed);
}

ConvertProgress FFmpegProgressParser::cancelled() const
{
    return event(fraction(), TaskStatus::cancelled);
}
