/*
 * Builds MediaInfo from ffprobe's decoded output and converts it to and from the application's own
 * JSON form. fromFFprobeJson reads ffprobe's streams and format object through FFprobeJson's
 * readers. toJson writes a fixed key order with JsonForm. fromJson reads that form back with
 * JsonRead and prefixes failures inside stream records with their key and index. ffprobe writes
 * size and duration as texts, while the own form writes them as numbers.
 */
#include "models/MediaInfo.h"

#include "models/ChapterInfo.h"
#include "models/FFprobeJson.h"
#include "models/JsonForm.h"
#include "models/JsonRead.h"

#include <QFileInfo>
#include <cmath>

namespace {

// ffprobe gives the duration in seconds as text, so "12.345678" becomes 12345678 microseconds. A
// magnitude above 9e18, near qint64's limit of about 9.22e18, yields zero instead of an
// overflowing conversion.
std::chrono::microseconds durationOf(const nlohmann::json &format)
{
    const double micros = FFprobeJson::realFromText(format, "duration") * 1e6;
    if (std::fabs(micros) > 9e18)
        return std::chrono::microseconds(0);
    return std::chrono::microseconds(std::llround(micros));
}

} // namespace

MediaInfo MediaInfo::fromFFprobeJson(const nlohmann::json &root, const QString &path)
{
    using namespace FFprobeJson;
    if (!root.is_object())
        throw FormatError("FFprobe output is not an object");
    const Json &format = object(root, "format");
    const Json &streams = list(root, "streams");
    const Json &chapters = list(root, "chapters");

    MediaInfo info;
    info.filePath = path;
    info.fileName = QFileInfo(path).fileName();
    // Streams are sorted by codec_type. Only the first video stream is kept, and every audio and
    // subtitle stream is appended in ffprobe's order. Any other type, and any stream without
    // codec_type, is skipped.
    for (const Json &stream : streams) {
        if (!stream.is_object())
            throw FormatError("Stream is not an object: " + stream.dump());
        const Json *type = find(stream, "codec_type");
        const QString codecType = type ? valueText(*type) : QString();
        if (codecType == QLatin1String("video")) {
            if (!info.video)
                info.video = VideoStreamInfo::fromFFprobeStream(stream);
        } else if (codecType == QLatin1String("audio")) {
            info.audioStreams << AudioStreamInfo::fromFFprobeStream(stream);
        } else if (codecType == QLatin1String("subtitle")) {
            info.subtitleStreams << SubtitleStreamInfo::fromFFprobeStream(stream);
        }
    }
    const Json &tags = object(format, "tags");
    for (auto it = tags.begin(); it != tags.end(); ++it)
        info.metadata.insert(QString::fromStdString(it.key()), valueText(it.value()));
    info.fileSize = integerFromText(format, "size");
    info.bitrate = integerFromText(format, "bit_rate");
    info.duration = durationOf(format);
    info.formatName = text(format, "format_name");
    info.formatLongName = text(format, "format_long_name");
    // probe_score is read only when the key exists, so a missing score leaves probeScore empty
    // instead of failing.
    if (find(format, "probe_score"))
        info.probeScore = integer(format, "probe_score");
    for (const Json &chapter : chapters)
        ChapterInfo::fromFFprobeChapter(chapter);
    return info;
}

QString MediaInfo::durationString() const
{
    // duration_cast truncates to whole seconds. The hour field has no upper width, so 3723.9
    // seconds gives "01:02:03" and 100 hours gives "100:00:00".
    const qint64 totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 % 60;
    const qint64 seconds = totalSeconds % 60;
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (hours == 0)
        return two(minutes) + QLatin1Char(':') + two(seconds);
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
}

QString MediaInfo::toString() const
{
    // The three-argument arg fills %1 to %3, and the following arg fills the remaining %4 with the
    // stream count.
    return QStringLiteral("MediaInfo(file: %1, duration: %2, video: %3, audio: %4 streams)")
        .arg(fileName, durationString(), video ? video->resolution() : QStringLiteral("none"))
        .arg(audioStreams.size());
}

nlohmann::ordered_json MediaInfo::toJson() const
{
    using namespace JsonForm;
    Json json;
    json["file_path"] = text(filePath);
    json["file_name"] = text(fileName);
    json["file_size"] = fileSize;
    json["duration_ms"] = milliseconds(duration);
    json["bitrate"] = bitrate;
    json["format_name"] = text(formatName);
    json["format_long_name"] = text(formatLongName);
    json["video"] = video ? video->toJson() : Json(nullptr);
    // Starting from Json::array() makes an empty list write [] rather than null.
    Json audio = Json::array();
    for (const AudioStreamInfo &stream : audioStreams)
        audio.push_back(stream.toJson());
    json["audio_streams"] = audio;
    Json subtitles = Json::array();
    for (const SubtitleStreamInfo &stream : subtitleStreams)
        subtitles.push_back(stream.toJson());
    json["subtitle_streams"] = subtitles;
    json["metadata"] = textMap(metadata);
    json["probe_score"] = nullable(probeScore);
    return json;
}

namespace {

// Each element of the list under `key`, read by `read`; a failure names the element
// ("audio_streams[1]: ...").
template<typename Record, typename Read>
QList<Record> readList(const nlohmann::ordered_json &json, const char *key, Read read)
{
    QList<Record> records;
    const nlohmann::ordered_json &list = JsonRead::list(json, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index in the prefix lets an error point at one element, as in "audio_streams[1]: …".
        const QString where = QStringLiteral("%1[%2]").arg(QString::fromUtf8(key)).arg(i);
        records << JsonRead::nested(where, [&] { return read(list[i]); });
    }
    return records;
}

} // namespace

MediaInfo MediaInfo::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonRead;
    // The returned reference is unused; the call is there only to throw when the document is not
    // an object.
    object(json, QStringLiteral("Media information"));
    MediaInfo info;
    info.filePath = text(json, "file_path");
    info.fileName = text(json, "file_name");
    info.fileSize = integer(json, "file_size");
    // Whole milliseconds: the form is lossy here (see the header).
    info.duration = milliseconds(json, "duration_ms");
    info.bitrate = integer(json, "bitrate");
    info.formatName = text(json, "format_name");
    info.formatLongName = text(json, "format_long_name");
    // JsonFields::object gives no pointer for a missing or null key, so video stays empty; a
    // present record is read under the "video" prefix.
    if (const Json *video = JsonFields::object(json, "video"))
        info.video = nested(QStringLiteral("video"), [&] { return VideoStreamInfo::fromJson(*video); });
    info.audioStreams = readList<AudioStreamInfo>(json, "audio_streams", &AudioStreamInfo::fromJson);
    info.subtitleStreams = readList<SubtitleStreamInfo>(json, "subtitle_streams", &SubtitleStreamInfo::fromJson);
    info.metadata = textMap(json, "metadata");
    // The score is read as int, so a value beyond int's range, such as 3000000000, is refused as
    // out of range.
    info.probeScore = optionalInteger<int>(json, "probe_score");
    return info;
}
