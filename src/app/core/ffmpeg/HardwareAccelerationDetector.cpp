/*
 * Detects hardware codec families by running ffmpeg -encoders and then -decoders, taking the codec
 * names out of each listing and handing both lists to HardwareCapabilities::fromCodecLists. The
 * result is kept after the first detection that found ffmpeg; a failed listing only logs and
 * contributes an empty list.
 */
#include "core/ffmpeg/HardwareAccelerationDetector.h"

#include "core/Diagnostics.h"
#include "core/process/ToolLocator.h"

#include <QRegularExpression>
#include <utility>

HardwareAccelerationDetector::HardwareAccelerationDetector(std::unique_ptr<ProcessManager> processManager,
                                                           ToolLocator *tools)
    : _processManager(std::move(processManager)), _tools(tools ? tools : &ToolLocator::standard())
{
}

QStringList HardwareAccelerationDetector::_parseCodecList(const QString &listing)
{
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QStringList names;
    bool pastLegend = false;
    for (const QString &rawLine : listing.split(QLatin1Char('\n'))) {
        // Every line up to and including the dashed line is legend; a listing without one gives an
        // empty list.
        if (!pastLegend) {
            pastLegend = rawLine.contains(QLatin1String("------"));
            continue;
        }
        const QString line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(whitespace);
        // The first column holds the flags, the second the name: " V....D libx264 ..." gives
        // libx264; a line with a single token is dropped.
        if (parts.size() >= 2)
            names << parts.at(1);
    }
    return names;
}

QCoro::Task<QStringList> HardwareAccelerationDetector::listCodecs(QString ffmpeg, QString option)
{
    QStringList arguments;
    arguments << QStringLiteral("-hide_banner") << option;
    const ProcessResult result = co_await _processManager->run(ffmpeg, arguments, kListingTimeout);
    if (result.exitCode != 0) {
        Diagnostics::print("HardwareAccelerationDetector.detect",
                           QStringLiteral("ffmpeg %1 failed with exit code %2").arg(option).arg(result.exitCode));
        co_return QStringList();
    }
    co_return _parseCodecList(result.stdout);
}

QCoro::Task<HardwareCapabilities> HardwareAccelerationDetector::detect()
{
    // Copies: QCoro moves from a non-const lvalue given to co_return, which would empty the cache.
    if (_cached)
        co_return std::as_const(*_cached);
    const std::optional<QString> ffmpeg = co_await _tools->ffmpegPath();
    // Not cached, so a later call looks for ffmpeg again.
    if (!ffmpeg) {
        Diagnostics::print("HardwareAccelerationDetector.detect", QStringLiteral("FFmpeg not found"));
        co_return HardwareCapabilities();
    }
    // The two listings run one after the other, encoders first.
    const QStringList encoders = co_await listCodecs(*ffmpeg, QStringLiteral("-encoders"));
    const QStringList decoders = co_await listCodecs(*ffmpeg, QStringLiteral("-decoders"));
    _cached = HardwareCapabilities::fromCodecLists(encoders, decoders);
    Diagnostics::print("HardwareAccelerationDetector.detect", _cached->toString());
    co_return std::as_const(*_cached);
}
