/*
 * Picks the ffmpeg encoder name for a codec on a hardware family. Each codec has a row of five
 * names, one per family, and the accel picks one of them; a null pick falls back to the codec's
 * software encoder from the enum table, so for example AV1 on VideoToolbox gives "libsvtav1" and
 * any codec with HardwareAccel::none gives its software encoder.
 */
#include "models/VideoCodec.h"

QString getHwEncoder(VideoCodec codec, HardwareAccel accel)
{
    // Null: the family has no encoder for the codec, which then stays on the software one.
    const auto family = [accel](const char *nvenc, const char *qsv, const char *amf, const char *videotoolbox,
                                const char *vaapi) -> const char * {
        switch (accel) {
        case HardwareAccel::nvenc: return nvenc;
        case HardwareAccel::qsv: return qsv;
        case HardwareAccel::amf: return amf;
        case HardwareAccel::videotoolbox: return videotoolbox;
        case HardwareAccel::vaapi: return vaapi;
        case HardwareAccel::none: break;
        }
        return nullptr;
    };
    // Stays null for h266, prores and copy, which reach the default branch; so prores on nvenc
    // gives "prores_ks" and copy gives "copy".
    const char *name = nullptr;
    switch (codec) {
    case VideoCodec::h264:
        name = family("h264_nvenc", "h264_qsv", "h264_amf", "h264_videotoolbox", "h264_vaapi");
        break;
    case VideoCodec::h265:
        name = family("hevc_nvenc", "hevc_qsv", "hevc_amf", "hevc_videotoolbox", "hevc_vaapi");
        break;
    case VideoCodec::av1: name = family("av1_nvenc", "av1_qsv", "av1_amf", nullptr, "av1_vaapi"); break;
    case VideoCodec::vp9: name = family(nullptr, nullptr, nullptr, nullptr, "vp9_vaapi"); break;
    default: break;
    }
    return name ? QString::fromLatin1(name) : encoder(codec);
}
