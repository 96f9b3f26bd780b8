#include "models/VideoCodec.h"

QString getHwEncoder(VideoCodec codec, HardwareAccel accel)
{
    const auto family = [accel](const char *nvenc, const char *qsv, const char *amf, const char *videotoolbox) {
        switch (accel) {
        case HardwareAccel::nvenc: return QString::fromLatin1(nvenc);
        case HardwareAccel::qsv: return QString::fromLatin1(qsv);
        case HardwareAccel::amf: return QString::fromLatin1(amf);
        case HardwareAccel::videotoolbox: return QString::fromLatin1(videotoolbox);
        case HardwareAccel::none: break;
        }
        return QString();
    };
    QString name;
    switch (codec) {
    case VideoCodec::h264: name = family("h264_nvenc", "h264_qsv", "h264_amf", "h264_videotoolbox"); break;
    case VideoCodec::h265: name = family("hevc_nvenc", "hevc_qsv", "hevc_amf", "hevc_videotoolbox"); break;
    case VideoCodec::av1: name = family("av1_nvenc", "av1_qsv", "av1_amf", "libsvtav1"); break;
    default: break;
    }
    return name.isEmpty() ? encoder(codec) : name;
}
