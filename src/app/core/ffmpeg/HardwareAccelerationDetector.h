#pragma once

#include "core/ffmpeg/HardwareCapabilities.h"
#include "core/process/ProcessManager.h"

#include <QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

class ToolLocator;

// Finds out which hardware codec families the installed ffmpeg offers, from its encoder and
// decoder listings. Never throws: without ffmpeg every flag is false, and a listing that fails
// counts as empty. Only a detection that found ffmpeg is kept and answered again.
class HardwareAccelerationDetector {
public:
    static constexpr std::chrono::seconds kListingTimeout{10};

    // `tools`: where ffmpeg is looked up (ToolLocator::standard() when null).
    explicit HardwareAccelerationDetector(
        std::unique_ptr<ProcessManager> processManager = std::make_unique<ProcessManager>(), ToolLocator *tools = nullptr);

    QCoro::Task<HardwareCapabilities> detect();

    const std::optional<HardwareCapabilities> &cachedCapabilities() const { return _cached; }

    // The codec names of an "-encoders" or "-decoders" listing: the second column of every line
    // after the dashed line that ends the legend.
    static QStringList _parseCodecList(const QString &listing);

private:
    QCoro::Task<QStringList> listCodecs(QString ffmpeg, QString option);

    std::unique_ptr<ProcessManager> _processManager;
    ToolLocator *_tools;
    std::optional<HardwareCapabilities> _cached;
};
