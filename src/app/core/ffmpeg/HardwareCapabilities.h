#pragma once

#include <QString>
#include <QStringList>

// Which hardware encoder and decoder families the installed ffmpeg lists. Listed is not usable:
// a distribution's ffmpeg may list NVENC or VA-API on a machine without such hardware.
struct HardwareCapabilities {
    bool hasNvenc = false; // NVIDIA encoders
    bool hasNvdec = false; // NVIDIA (CUVID) decoders
    bool hasQsv = false; // Intel Quick Sync encoders
    bool hasAmf = false; // AMD encoders
    bool hasVideoToolbox = false; // Apple encoders
    bool hasVaapi = false; // VA-API encoders
    QStringList encoders;
    QStringList decoders;

    // The family flags follow from the names.
    static HardwareCapabilities fromCodecLists(const QStringList &encoders, const QStringList &decoders);

    // "HardwareCapabilities(NVENC, QSV, VA-API)"; decoders are not named.
    QString toString() const;

    bool operator==(const HardwareCapabilities &) const = default;
};
