// ffprobe's JSON as a probe reads it: the whole output as text, parsed, mapped to the media
// information and printed. A malformed document is a FormatError or a JSON error, nothing else.
#include "Fuzz.h"

#include "models/FFprobeJson.h"
#include "models/MediaInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    const std::string text = Fuzz::text(data, size).toStdString();
    try {
        const nlohmann::json root = nlohmann::json::parse(text);
        const MediaInfo info = MediaInfo::fromFFprobeJson(root, QStringLiteral("/media/clip.mkv"));
        // What the file list and the console show of it.
        info.toString();
        info.durationString();
        info.toJson();
    } catch (const FFprobeJson::FormatError &) {
    } catch (const nlohmann::json::exception &) {
    }
    return 0;
}
