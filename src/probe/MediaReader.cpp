/*
 * Builds an ffprobe-shaped JSON description of a media file, and finds the last video key frame
 * shown at or before a given time. Both public functions open the file through InputFile, which
 * bounds blocking library calls by the limit and throws its Failure. describe gathers the
 * container with formatOf and each chapter with chapterOf. Each stream comes from streamOf, which
 * adds putVideo or putAudio by media type. Sizes, rates and sample rates are written as strings,
 * matching ffprobe's JSON.
 */
#include "MediaReader.h"

#include "InputFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

namespace MediaReader {

namespace {

using Json = nlohmann::json;

// Seconds the way ffprobe prints them ("%f", the C locale's point).
std::string seconds(double value)
{
    char text[64];
    // "%f" prints six decimals, e.g. 12.5 gives "12.500000".
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

std::string ratio(AVRational value)
{
    // The ratio is written unreduced, e.g. {30000, 1001} gives "30000/1001".
    return std::to_string(value.num) + "/" + std::to_string(value.den);
}

void putTags(Json &target, const AVDictionary *tags)
{
    Json values = Json::object();
    const AVDictionaryEntry *entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, so this walks the whole
    // dictionary. A repeated key keeps its last value.
    while ((entry = av_dict_get(tags, "", entry, AV_DICT_IGNORE_SUFFIX)))
        values[entry->key] = entry->value;
    // With no tags, the key is left out rather than written as an empty object.
    if (!values.empty())
        target["tags"] = std::move(values);
}

// A colour property's name, left out while unspecified (as ffprobe leaves it out).
void putName(Json &target, const char *key, bool specified, const char *name)
{
    if (specified && name)
        target[key] = name;
}

Json dispositionOf(int flags)
{
    Json disposition = Json::object();
    // Every bit from 0 to 30 that the library names becomes a 0 or 1 entry, so known flags appear
    // even when unset. Bits the library has no name for are skipped.
    for (int bit = 0; bit < 31; ++bit) {
        if (const char *name = av_disposition_to_string(1 << bit))
            disposition[name] = (flags >> bit) & 1;
    }
    return disposition;
}

void putVideo(Json &stream, const AVStream *source)
{
    const AVCodecParameters *codec = source->codecpar;
    stream["width"] = codec->width;
    stream["height"] = codec->height;
    // The pixel format is always asked for, and left out only when the library has no name for the
    // value.
    putName(stream, "pix_fmt", true, av_get_pix_fmt_name(static_cast<AVPixelFormat>(codec->format)));
    stream["level"] = codec->level;
    putName(stream, "color_range", codec->color_range != AVCOL_RANGE_UNSPECIFIED,
            av_color_range_name(codec->color_range));
    putName(stream, "color_space", codec->color_space != AVCOL_SPC_UNSPECIFIED,
            av_color_space_name(codec->color_space));
    putName(stream, "color_transfer", codec->color_trc != AVCOL_TRC_UNSPECIFIED,
            av_color_transfer_name(codec->color_trc));
    putName(stream, "color_primaries", codec->color_primaries != AVCOL_PRI_UNSPECIFIED,
            av_color_primaries_name(codec->color_primaries));

    size_t size = 0;
    const std::uint8_t *matrix = av_stream_get_side_data(source, AV_PKT_DATA_DISPLAYMATRIX, &size);
    // A display matrix is nine 32-bit integers, so shorter side data is ignored.
    if (matrix && size >= 9 * sizeof(std::int32_t)) {
        const double rotation = av_display_rotation_get(reinterpret_cast<const std::int32_t *>(matrix));
        Json entry = {{"side_data_type", "Display Matrix"}};
        // Whole degrees, cut toward zero; a matrix that is no rotation gives none.
        if (std::isfinite(rotation))
            entry["rotation"] = static_cast<long long>(rotation);
        stream["side_data_list"] = Json::array({entry});
    }
}

void putAudio(Json &stream, const AVCodecParameters *codec)
{
    stream["sample_rate"] = std::to_string(codec->sample_rate);
    stream["channels"] = codec->ch_layout.nb_channels;
    // An unspecified order has no layout to name, so channel_layout is left out; a failed describe
    // also leaves it out.
    if (codec->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
        char layout[128] = {};
        if (av_channel_layout_describe(&codec->ch_layout, layout, sizeof layout) >= 0)
            stream["channel_layout"] = layout;
    }
    // The value comes from the codec id, not the stream, and is 0 when the codec has no fixed
    // sample size.
    stream["bits_per_sample"] = av_get_bits_per_sample(codec->codec_id);
}

Json streamOf(const AVStream *source)
{
    const AVCodecParameters *codec = source->codecpar;
    Json stream = {{"index", source->index}};
    if (const AVCodecDescriptor *descriptor = avcodec_descriptor_get(codec->codec_id)) {
        stream["codec_name"] = descriptor->name;
        stream["codec_long_name"] = descriptor->long_name ? descriptor->long_name : "unknown";
    }
    // A profile the library can name is written by name, and a known but unnamed number as its
    // digits. FF_PROFILE_UNKNOWN is left out.
    if (const char *profile = avcodec_profile_name(codec->codec_id, codec->profile))
        stream["profile"] = profile;
    else if (codec->profile != FF_PROFILE_UNKNOWN)
        stream["profile"] = std::to_string(codec->profile);
    if (const char *type = av_get_media_type_string(codec->codec_type))
        stream["codec_type"] = type;
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO)
        putVideo(stream, source);
    else if (codec->codec_type == AVMEDIA_TYPE_AUDIO)
        putAudio(stream, codec);
    stream["r_frame_rate"] = ratio(source->r_frame_rate);
    stream["avg_frame_rate"] = ratio(source->avg_frame_rate);
    stream["time_base"] = ratio(source->time_base);
    // A zero or unknown rate is left out rather than written as "0".
    if (codec->bit_rate > 0)
        stream["bit_rate"] = std::to_string(codec->bit_rate);
    stream["disposition"] = dispositionOf(source->disposition);
    putTags(stream, source->metadata);
    return stream;
}

Json formatOf(AVFormatContext *context)
{
    Json format = {{"nb_streams", context->nb_streams}, {"format_name", context->iformat->name}};
    format["format_long_name"] = context->iformat->long_name ? context->iformat->long_name : "unknown";
    // duration is in AV_TIME_BASE units (microseconds), so 90000000 becomes "90.000000".
    if (context->duration != AV_NOPTS_VALUE)
        format["duration"] = seconds(context->duration * av_q2d(AV_TIME_BASE_Q));
    // pb may be null, and avio_size gives a negative value when the size cannot be found; both
    // leave size out.
    if (context->pb) {
        const std::int64_t size = avio_size(context->pb);
        if (size >= 0)
            format["size"] = std::to_string(size);
    }
    if (context->bit_rate > 0)
        format["bit_rate"] = std::to_string(context->bit_rate);
    format["probe_score"] = context->probe_score;
    putTags(format, context->metadata);
    return format;
}

Json chapterOf(const AVChapter *source)
{
    // Raw start and end stay in the chapter's own time base next to their seconds, e.g. start 1000
    // in 1/1000 gives start_time "1.000000".
    Json chapter = {{"id", source->id}, {"time_base", ratio(source->time_base)},
                    {"start", source->start}, {"end", source->end}};
    chapter["start_time"] = seconds(source->start * av_q2d(source->time_base));
    chapter["end_time"] = seconds(source->end * av_q2d(source->time_base));
    putTags(chapter, source->metadata);
    return chapter;
}

// A time in microseconds as it comes out of ffprobe's "%f" seconds.
std::int64_t microsecondsOf(std::int64_t timestamp, AVRational timeBase)
{
    // The value goes through the printed text so times round as ffprobe's output would: 1001 at
    // 1/30000 prints "0.033367" and becomes 33367.
    const std::string text = seconds(timestamp * av_q2d(timeBase));
    return std::llround(std::strtod(text.c_str(), nullptr) * 1e6);
}

} // namespace

nlohmann::json describe(const std::string &path, std::chrono::milliseconds limit)
{
    // InputFile closes the file when this scope ends, including when a later step throws.
    const InputFile file(path, limit);
    AVFormatContext *context = file.context();
    Json streams = Json::array();
    for (unsigned i = 0; i < context->nb_streams; ++i)
        streams.push_back(streamOf(context->streams[i]));
    Json chapters = Json::array();
    for (unsigned i = 0; i < context->nb_chapters; ++i)
        chapters.push_back(chapterOf(context->chapters[i]));
    return Json{{"format", formatOf(context)}, {"streams", std::move(streams)}, {"chapters", std::move(chapters)}};
}

std::optional<std::int64_t> keyFrameAtOrBefore(const std::string &path, std::int64_t atMicroseconds,
                                               std::chrono::milliseconds limit)
{
    const InputFile file(path, limit);
    AVFormatContext *context = file.context();
    const AVStream *video = nullptr;
    // Only the first video stream is scanned; a file with none returns nothing before any seek.
    for (unsigned i = 0; i < context->nb_streams && !video; ++i) {
        if (context->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            video = context->streams[i];
    }
    if (!video)
        return std::nullopt;

    // The scan starts up to 60 seconds before the time, never below 0; e.g. 75000000 starts at
    // 15000000, and any time under a minute starts at 0.
    const std::int64_t from = std::max<std::int64_t>(0, atMicroseconds - 60'000'000);
    // Stream index -1 takes the target in AV_TIME_BASE units, hence the rescale from microseconds.
    // The open min and max let the library land anywhere near it.
    const int seek = avformat_seek_file(context, -1, -INT64_MAX, av_rescale_q(from, AVRational{1, 1000000}, AV_TIME_BASE_Q),
                                        INT64_MAX, 0);
    if (seek < 0)
        throw file.failure(seek);

    std::optional<std::int64_t> best;
    AVPacket *packet = av_packet_alloc();
    int result = 0;
    while ((result = av_read_frame(context, packet)) >= 0) {
        const bool ours = packet->stream_index == video->index;
        bool past = false;
        if (ours) {
            // Packets come in decoding order and a frame is never shown before it is decoded:
            // once one is decoded after the time, none of the rest is shown at or before it.
            const std::int64_t decoded = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
            // The scan stops only once a packet decodes more than 1 ms past the time; e.g. at
            // 5000000, a packet decoded at 5000500 is still read.
            past = decoded != AV_NOPTS_VALUE && microsecondsOf(decoded, video->time_base) > atMicroseconds + 1000;
            if ((packet->flags & AV_PKT_FLAG_KEY) && packet->pts != AV_NOPTS_VALUE) {
                const std::int64_t shown = microsecondsOf(packet->pts, video->time_base);
                // Presentation order can differ from decoding order, so each key frame is compared
                // with best and the latest one not after the time is kept.
                if (shown <= atMicroseconds && (!best || shown > *best))
                    best = shown;
            }
        }
        // Each packet is unreferenced before the next read or the break, so the one allocation is
        // reused.
        av_packet_unref(packet);
        if (past)
            break;
    }
    av_packet_free(&packet);
    // End of file and other read errors end the scan quietly, and the call throws only when the
    // time limit had passed. A scan cut short by a plain error still returns what it found.
    if (result < 0 && result != AVERROR_EOF && file.timedOut())
        throw file.failure(result);
    // The result is empty when no key frame at or before the time was seen, e.g. when the first
    // one read is shown later.
    return best;
}

} // namespace MediaReader
