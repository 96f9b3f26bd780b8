/*
 * Runs ffprobe as a child process through the owned ProcessManager and turns its output into facts
 * about a media file. probe asks for format, streams and chapters as JSON and builds a MediaInfo,
 * throwing FFprobeException on any failure. keyFrameAtOrBefore and audioBytes share packetLines,
 * which asks for csv packet lines and answers none instead of throwing. Each call uses the path
 * found by initialize, or looks ffprobe up again when there is none.
 */
#include "core/ffmpeg/FFprobeWrapper.h"

#include "core/Diagnostics.h"
#include "core/PathEncoding.h"
#include "core/ffmpeg/FFmpegFileArgument.h"
#include "core/process/ToolLocator.h"
#include "models/FFprobeJson.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

// A null `tools` falls back to the shared standard locator, so _tools is never null afterwards.
FFprobeWrapper::FFprobeWrapper(std::unique_ptr<ProcessManager> processManager, ToolLocator *tools)
    : _processManager(std::move(processManager)), _tools(tools ? tools : &ToolLocator::standard())
{
}

QCoro::Task<> FFprobeWrapper::initialize()
{
    _ffprobePath = co_await _tools->ffprobePath();
    if (!_ffprobePath)
        throw FFprobeException(QStringLiteral("FFprobe not found"));
    Diagnostics::print("FFprobeWrapper.initialize", QStringLiteral("FFprobe found at: ") + *_ffprobePath);
}

QStringList FFprobeWrapper::probeArguments(const QString &filePath)
{
    // "-v error" limits diagnostics to errors, so a failing run's stderr holds only the reason;
    // the file argument comes after every option.
    QStringList arguments;
    arguments << QStringLiteral("-v") << QStringLiteral("error") << QStringLiteral("-print_format")
              << QStringLiteral("json") << QStringLiteral("-show_format") << QStringLiteral("-show_streams")
              << QStringLiteral("-show_chapters") << FFmpegFileArgument::fromPath(filePath);
    return arguments;
}

QCoro::Task<MediaInfo> FFprobeWrapper::probe(QString filePath)
{
    // Checked before any lookup or run, so a missing file never starts ffprobe; a name that cannot
    // be read as UTF-8 gets its own message.
    if (!QFileInfo::exists(filePath)) {
        if (PathEncoding::namesUnreadableFile(filePath))
            throw FFprobeException(QStringLiteral("File name is not UTF-8"), filePath);
        throw FFprobeException(QStringLiteral("File not found"), filePath);
    }

    // Without initialize the tool is looked up on each call, and the answer is not stored in
    // _ffprobePath.
    std::optional<QString> tool = _ffprobePath;
    if (!tool)
        tool = co_await _tools->ffprobePath();
    if (!tool)
        throw FFprobeException(QStringLiteral("FFprobe not found"));

    Diagnostics::print("FFprobeWrapper.probe", QStringLiteral("Probing: ") + filePath);
    const ProcessResult result = co_await _processManager->run(*tool, probeArguments(filePath), kProbeTimeout);
    // A non-zero exit carries ffprobe's trimmed error output as detail, or the exit code when that
    // output is empty, e.g. "Exit code: 1".
    if (result.exitCode != 0) {
        const QString errorText = result.stderr.trimmed();
        Diagnostics::print("FFprobeWrapper.probe",
                           QStringLiteral("ffprobe failed with exit code %1: %2").arg(result.exitCode).arg(errorText));
        throw FFprobeException(QStringLiteral("Failed to probe file"),
                               errorText.isEmpty() ? QStringLiteral("Exit code: %1").arg(result.exitCode) : errorText);
    }

    // info stays empty only when JSON parsing or MediaInfo construction threw; both exception
    // kinds end in the same "Failed to parse FFprobe output" with the caught message as detail.
    std::optional<MediaInfo> info;
    QString parseError;
    try {
        const nlohmann::json root = nlohmann::json::parse(result.stdout.toStdString());
        info = MediaInfo::fromFFprobeJson(root, filePath);
    } catch (const FFprobeJson::FormatError &error) {
        parseError = error.message();
    } catch (const std::exception &error) {
        parseError = QString::fromUtf8(error.what());
    }
    if (!info) {
        Diagnostics::print("FFprobeWrapper.probe", QStringLiteral("Cannot read ffprobe output: ") + parseError);
        throw FFprobeException(QStringLiteral("Failed to parse FFprobe output"), parseError);
    }
    Diagnostics::print("FFprobeWrapper.probe", info->toString());
    co_return std::move(*info);
}

QCoro::Task<std::optional<QString>> FFprobeWrapper::packetLines(QString filePath, QStringList arguments,
                                                                 const char *where)
{
    if (!QFileInfo::exists(filePath))
        co_return std::nullopt;
    std::optional<QString> tool = _ffprobePath;
    if (!tool)
        tool = co_await _tools->ffprobePath();
    if (!tool)
        co_return std::nullopt;
    // Prepended in reverse order so the list starts "-v error"; csv=p=0 prints the requested
    // fields comma-separated without the section name, one packet per line.
    arguments.prepend(QStringLiteral("error"));
    arguments.prepend(QStringLiteral("-v"));
    arguments << QStringLiteral("-of") << QStringLiteral("csv=p=0") << FFmpegFileArgument::fromPath(filePath);
    const ProcessResult result = co_await _processManager->run(*tool, arguments, kProbeTimeout);
    if (result.exitCode != 0) {
        Diagnostics::print(where, result.stderr.trimmed());
        co_return std::nullopt;
    }
    co_return result.stdout;
}

QCoro::Task<std::optional<std::chrono::microseconds>> FFprobeWrapper::keyFrameAtOrBefore(QString filePath,
                                                                                         std::chrono::microseconds time)
{
    // The read interval covers the 60 seconds before `time`, clamped at 0, and ends a millisecond
    // after it so a packet exactly at `time` is read: time 90 s gives "30.000%90.001".
    const double seconds = static_cast<double>(time.count()) / 1e6;
    QStringList arguments;
    arguments << QStringLiteral("-select_streams") << QStringLiteral("v:0") << QStringLiteral("-read_intervals")
              << QStringLiteral("%1%%2").arg(std::max(0.0, seconds - 60.0), 0, 'f', 3).arg(seconds + 0.001, 0, 'f', 3)
              << QStringLiteral("-show_entries") << QStringLiteral("packet=pts_time,flags");
    const std::optional<QString> lines =
        co_await packetLines(filePath, arguments, "FFprobeWrapper.keyFrameAtOrBefore");
    if (!lines)
        co_return std::nullopt;
    co_return lastKeyFrame(*lines, time);
}

QCoro::Task<std::optional<qint64>> FFprobeWrapper::audioBytes(QString filePath)
{
    QStringList arguments;
    arguments << QStringLiteral("-select_streams") << QStringLiteral("a") << QStringLiteral("-show_entries")
              << QStringLiteral("packet=size");
    const std::optional<QString> lines = co_await packetLines(filePath, arguments, "FFprobeWrapper.audioBytes");
    if (!lines)
        co_return std::nullopt;
    qint64 total = 0;
    // A line that is not a number adds 0, and empty output gives 0 rather than none.
    for (const QStringView line : QStringView(*lines).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        total += line.trimmed().toLongLong();
    co_return total;
}

std::optional<std::chrono::microseconds> FFprobeWrapper::lastKeyFrame(const QString &packetLines,
                                                                       std::chrono::microseconds time)
{
    std::optional<std::chrono::microseconds> best;
    const QStringList lines = packetLines.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.trimmed().split(QLatin1Char(','));
        // Only packets whose flags start with K (key frames) count; lines with fewer than two
        // fields or an unreadable time are skipped.
        if (fields.size() < 2 || !fields[1].startsWith(QLatin1Char('K')))
            continue;
        bool ok = false;
        const double pts = fields[0].toDouble(&ok);
        if (!ok)
            continue;
        const std::chrono::microseconds at(std::llround(pts * 1e6));
        // Keeps the latest key frame not after `time`, whatever the line order: lines "29.970,K_"
        // and "30.030,K_" with time 30 s give 29970000 µs.
        if (at <= time && (!best || at > *best))
            best = at;
    }
    return best;
}
