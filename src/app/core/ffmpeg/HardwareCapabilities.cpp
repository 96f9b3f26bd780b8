/*
 * Derives the hardware family flags from substring matches over ffmpeg's encoder and decoder
 * names, and prints the families found.
 */
#include "core/ffmpeg/HardwareCapabilities.h"

#include <algorithm>

namespace {

bool anyContains(const QStringList &names, const char *part)
{
    const QLatin1String needle(part);
    return std::any_of(names.cbegin(), names.cend(), [needle](const QString &name) { return name.contains(needle); });
}

} // namespace

HardwareCapabilities HardwareCapabilities::fromCodecLists(const QStringList &encoders, const QStringList &decoders)
{
    HardwareCapabilities capabilities;
    // A substring match anywhere in a name: h264_nvenc and hevc_nvenc both set hasNvenc.
    capabilities.hasNvenc = anyContains(encoders, "nvenc");
    // NVIDIA decoding is the only flag read from the decoders, matched by their cuvid names.
    capabilities.hasNvdec = anyContains(decoders, "cuvid");
    capabilities.hasQsv = anyContains(encoders, "qsv");
    capabilities.hasAmf = anyContains(encoders, "amf");
    capabilities.hasVideoToolbox = anyContains(encoders, "videotoolbox");
    capabilities.hasVaapi = anyContains(encoders, "vaapi");
    capabilities.encoders = encoders;
    capabilities.decoders = decoders;
    return capabilities;
}

QString HardwareCapabilities::toString() const
{
    // Families appear in fixed order, hasNvdec never; with no flag set the text is
    // "HardwareCapabilities(none)".
    QStringList families;
    if (hasNvenc)
        families << QStringLiteral("NVENC");
    if (hasQsv)
        families << QStringLiteral("QSV");
    if (hasAmf)
        families << QStringLiteral("AMF");
    if (hasVideoToolbox)
        families << QStringLiteral("VideoToolbox");
    if (hasVaapi)
        families << QStringLiteral("VA-API");
    return QStringLiteral("HardwareCapabilities(%1)")
        .arg(families.isEmpty() ? QStringLiteral("none") : families.join(QStringLiteral(", ")));
}
