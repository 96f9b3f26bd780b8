// The information query's JSON as the download screen gets it: the tool's whole output as text,
// mapped to the video information, then everything the screen shows of it. A malformed
// document is a JsonFormatException, nothing else.
#include "Fuzz.h"

#include "models/JsonFields.h"
#include "models/VideoInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    try {
        const VideoInfo info = VideoInfo::fromYtDlpJson(JsonFields::parse(Fuzz::text(data, size)));
        info.durationString();
        info.viewCountString();
        info.bestVideoFormat();
        info.bestAudioFormat();
        for (const DownloadFormat &format : info.formats) {
            format.qualityString();
            format.filesizeString();
        }
        info.toString();
        info.toJson().dump();
    } catch (const JsonFormatException &) {
    }
    return 0;
}
