/*
 * Compares probed media files for a merge and builds ffmpeg arguments to re-encode them into one
 * set of streams. differences names the properties in which later files differ from the first.
 * filterGraph fits each input to the first file's shown size, frame rate, pixel format and audio
 * format, makes black video or silence for inputs that lack a stream, and joins everything with
 * concat. reencodeArguments maps the graph's outputs and picks encoders from the first file's
 * codecs, so the first file sets every target.
 */
#include "core/ffmpeg/MergeCompatibility.h"

#include <QRegularExpression>
#include <QSize>
#include <cmath>

namespace {

// Rates closer than this are the same rate written differently (29.97 and 30000/1001).
constexpr double kFrameRateTolerance = 0.01;
// Used for made-up streams when the first file does not tell.
constexpr int kFallbackFrameRate = 25;
// Hertz.
constexpr int kFallbackSampleRate = 48000;

// ffmpeg turns decoded frames upright, so a file tagged with a quarter turn is shown swapped.
QSize shownSize(const VideoStreamInfo &video)
{
    // Negative tags are folded first: -90 becomes 270, so a 1920x1080 frame tagged either 90 or
    // -90 is shown as 1080x1920.
    const int turn = ((video.rotation % 360) + 360) % 360;
    if (turn == 90 || turn == 270)
        return {video.height, video.width};
    return {video.width, video.height};
}

int quarterTurns(const VideoStreamInfo &video)
{
    // For example 450 gives 1 and -90 gives 3; a tag such as 45 gives 0 and counts as upright.
    return (((video.rotation % 360) + 360) % 360) / 90;
}

// Probe values come from the file; only plain names may enter the filter graph.
std::optional<QString> pixelFormatOf(const VideoStreamInfo &video)
{
    // A name holding ':' or ',' would break the graph's syntax, so such a value gets no format
    // filter at all.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
    if (video.pixelFormat && plain.match(*video.pixelFormat).hasMatch())
        return *video.pixelFormat;
    return std::nullopt;
}

std::optional<QString> channelLayoutOf(const AudioStreamInfo &audio)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.()+-]+$"));
    // Accepts layouts like "5.1(side)". Otherwise it falls back on the channel count, and three or
    // more channels with no usable layout get no aformat.
    if (plain.match(audio.channelLayout).hasMatch())
        return audio.channelLayout;
    if (audio.channels == 1)
        return QStringLiteral("mono");
    if (audio.channels == 2)
        return QStringLiteral("stereo");
    return std::nullopt;
}

// A rate as fps takes it: whole rates as integers, NTSC rates as their exact fraction.
QString frameRateText(double rate)
{
    // 30.0 gives "30". 29.97003 × 1.001 is about 30.0, giving "30000/1001"; 23.976 gives
    // "24000/1001"; 12.5 gives "12.500000".
    if (std::abs(rate - std::round(rate)) < 1e-6)
        return QString::number(std::llround(rate));
    const double ntsc = rate * 1.001;
    if (std::abs(ntsc - std::round(ntsc)) < 1e-3)
        return QStringLiteral("%1/1001").arg(std::llround(ntsc) * 1000);
    return QString::number(rate, 'f', 6);
}

QString secondsText(std::chrono::microseconds duration)
{
    // A stream of no length would leave the segment without the stream concat counts on.
    const double seconds = std::max<double>(0.001, static_cast<double>(duration.count()) / 1e6);
    return QString::number(seconds, 'f', 6);
}

// Ends in the label [v{index}] that the concat line refers to.
QString videoChain(const MediaInfo &input, int index, const VideoStreamInfo &first)
{
    const QSize size = shownSize(first);
    const QString w = QString::number(size.width());
    const QString h = QString::number(size.height());
    const QString rate = frameRateText(first.frameRate > 0 ? first.frameRate : kFallbackFrameRate);
    QStringList chain;
    QString source;
    if (input.video) {
        source = QStringLiteral("[%1:v:0]").arg(index);
        // Fits the input inside the first file's shown size, then pads it to the centre. With a
        // 1920x1080 first file, a 1280x1024 input scales to 1350x1080 and gets 285 pixels of
        // padding on each side.
        chain << QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease").arg(w, h)
              << QStringLiteral("pad=%1:%2:(ow-iw)/2:(oh-ih)/2").arg(w, h) << QStringLiteral("setsar=1")
              << QStringLiteral("fps=") + rate;
    } else {
        // A source filter takes no input, so no input label goes in front. It uses the first
        // file's size and rate for this input's duration.
        chain << QStringLiteral("color=c=black:s=%1x%2:r=%3:d=%4").arg(w, h, rate, secondsText(input.duration))
              << QStringLiteral("setsar=1");
    }
    if (const std::optional<QString> format = pixelFormatOf(first))
        chain << QStringLiteral("format=") + *format;
    return source + chain.join(QLatin1Char(',')) + QStringLiteral("[v%1]").arg(index);
}

QString audioChain(const MediaInfo &input, int index, const AudioStreamInfo &first)
{
    const std::optional<QString> layout = channelLayoutOf(first);
    QStringList chain;
    QString source;
    if (input.hasAudio()) {
        source = QStringLiteral("[%1:a:0]").arg(index);
        // Resamples to the first file's rate only when that rate is known.
        if (first.sampleRate > 0)
            chain << QStringLiteral("aresample=%1").arg(first.sampleRate);
        if (layout)
            chain << QStringLiteral("aformat=channel_layouts=") + *layout;
        // anull keeps the chain from being empty, because a label pair with no filter between them
        // is no valid chain.
        if (chain.isEmpty())
            chain << QStringLiteral("anull");
    } else {
        // anullsrc never ends by itself; atrim cuts it to this input's duration, at least 0.001 s.
        chain << QStringLiteral("anullsrc=r=%1:cl=%2")
                     .arg(first.sampleRate > 0 ? first.sampleRate : kFallbackSampleRate)
                     .arg(layout.value_or(QStringLiteral("stereo")))
              << QStringLiteral("atrim=duration=") + secondsText(input.duration);
    }
    return source + chain.join(QLatin1Char(',')) + QStringLiteral("[a%1]").arg(index);
}

} // namespace

QStringList MergeCompatibility::differences(const QList<MediaInfo> &inputs)
{
    // With fewer than two files there is nothing to compare.
    QStringList found;
    if (inputs.size() < 2)
        return found;
    const MediaInfo &first = inputs.first();
    auto note = [&found](bool differs, const char *name) {
        const QString key = QString::fromLatin1(name);
        if (differs && !found.contains(key))
            found << key;
    };
    for (qsizetype i = 1; i < inputs.size(); ++i) {
        const MediaInfo &other = inputs[i];
        // The video properties are compared only when both files have video.
        note(first.video.has_value() != other.video.has_value(), "video");
        if (first.video && other.video) {
            const VideoStreamInfo &a = *first.video;
            const VideoStreamInfo &b = *other.video;
            note(a.width != b.width || a.height != b.height, "resolution");
            note(std::abs(a.frameRate - b.frameRate) > kFrameRateTolerance, "frameRate");
            note(a.pixelFormat != b.pixelFormat, "pixelFormat");
            note(a.codec != b.codec, "videoCodec");
            note(quarterTurns(a) != quarterTurns(b), "rotation");
        }
        // Compares the number of audio streams, but only the first stream's properties are
        // compared.
        note(first.audioStreams.size() != other.audioStreams.size(), "audio");
        if (first.hasAudio() && other.hasAudio()) {
            const AudioStreamInfo &a = first.audioStreams.first();
            const AudioStreamInfo &b = other.audioStreams.first();
            note(a.codec != b.codec, "audioCodec");
            note(a.sampleRate != b.sampleRate, "sampleRate");
            note(a.channels != b.channels || a.channelLayout != b.channelLayout, "channels");
        }
    }
    // The order of the documentation, whatever input showed a difference first.
    static const QStringList order{QStringLiteral("video"),      QStringLiteral("resolution"),
                                   QStringLiteral("frameRate"),  QStringLiteral("pixelFormat"),
                                   QStringLiteral("videoCodec"), QStringLiteral("rotation"),
                                   QStringLiteral("audio"),      QStringLiteral("audioCodec"),
                                   QStringLiteral("sampleRate"), QStringLiteral("channels")};
    QStringList ordered;
    for (const QString &name : order) {
        if (found.contains(name))
            ordered << name;
    }
    return ordered;
}

QString MergeCompatibility::filterGraph(const QList<MediaInfo> &inputs)
{
    // An empty list gives an empty graph.
    if (inputs.isEmpty())
        return {};
    const MediaInfo &first = inputs.first();
    // The first file decides which streams the output has. Other inputs' extra streams are left
    // out, and missing ones are generated.
    const bool video = first.video.has_value();
    const bool audio = first.hasAudio();
    QStringList chains;
    QString segments;
    for (int i = 0; i < inputs.size(); ++i) {
        if (video) {
            chains << videoChain(inputs[i], i, *first.video);
            // Labels go per input in the order concat expects. Two inputs with both streams give
            // "[v0][a0][v1][a1]concat=n=2:v=1:a=1[v][a]".
            segments += QStringLiteral("[v%1]").arg(i);
        }
        if (audio) {
            chains << audioChain(inputs[i], i, first.audioStreams.first());
            segments += QStringLiteral("[a%1]").arg(i);
        }
    }
    QString outputs;
    if (video)
        outputs += QStringLiteral("[v]");
    if (audio)
        outputs += QStringLiteral("[a]");
    chains << segments +
                  QStringLiteral("concat=n=%1:v=%2:a=%3").arg(inputs.size()).arg(video ? 1 : 0).arg(audio ? 1 : 0) +
                  outputs;
    return chains.join(QLatin1Char(';'));
}

QStringList MergeCompatibility::videoEncoderArguments(const VideoStreamInfo &first)
{
    QStringList args;
    // Files of the WebM family stay in it (their container takes no H.264); HEVC stays HEVC so
    // the result is not much larger than its parts; everything else becomes H.264, which every
    // container the inputs could come in takes.
    if (first.codec == QLatin1String("vp8") || first.codec == QLatin1String("vp9") ||
        first.codec == QLatin1String("av1"))
        args << QStringLiteral("-c:v") << QStringLiteral("libvpx-vp9") << QStringLiteral("-crf") << QStringLiteral("31")
             << QStringLiteral("-b:v") << QStringLiteral("0") << QStringLiteral("-row-mt") << QStringLiteral("1");
    else if (first.codec == QLatin1String("hevc"))
        args << QStringLiteral("-c:v") << QStringLiteral("libx265") << QStringLiteral("-crf") << QStringLiteral("20")
             << QStringLiteral("-preset") << QStringLiteral("medium");
    else
        args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-crf") << QStringLiteral("18")
             << QStringLiteral("-preset") << QStringLiteral("medium");
    return args;
}

QStringList MergeCompatibility::audioEncoderArguments(const AudioStreamInfo &first)
{
    // The first file's codec where an encoder of it ships with ffmpeg (an MP3 or WAV merge stays
    // one), else AAC.
    static const QList<std::pair<QString, QString>> encoders{
        {QStringLiteral("aac"), QStringLiteral("aac")},
        {QStringLiteral("mp3"), QStringLiteral("libmp3lame")},
        {QStringLiteral("opus"), QStringLiteral("libopus")},
        {QStringLiteral("vorbis"), QStringLiteral("libvorbis")},
        {QStringLiteral("flac"), QStringLiteral("flac")},
        {QStringLiteral("alac"), QStringLiteral("alac")},
        {QStringLiteral("ac3"), QStringLiteral("ac3")},
        {QStringLiteral("eac3"), QStringLiteral("eac3")},
        {QStringLiteral("pcm_s16le"), QStringLiteral("pcm_s16le")},
        {QStringLiteral("pcm_s24le"), QStringLiteral("pcm_s24le")},
        {QStringLiteral("pcm_s16be"), QStringLiteral("pcm_s16be")},
        {QStringLiteral("pcm_f32le"), QStringLiteral("pcm_f32le")},
    };
    QString encoder = QStringLiteral("aac");
    // Codecs with no entry keep the "aac" default.
    for (const auto &[codec, name] : encoders) {
        if (first.codec == codec)
            encoder = name;
    }
    QStringList args;
    args << QStringLiteral("-c:a") << encoder;
    return args;
}

QStringList MergeCompatibility::reencodeArguments(const QList<MediaInfo> &inputs)
{
    QStringList args;
    if (inputs.isEmpty())
        return args;
    const MediaInfo &first = inputs.first();
    // The graph refers to inputs by position ([0:v:0], [1:v:0], …), so the ffmpeg inputs must be
    // given in the same order as this list.
    args << QStringLiteral("-filter_complex") << filterGraph(inputs);
    if (first.video)
        args << QStringLiteral("-map") << QStringLiteral("[v]") << videoEncoderArguments(*first.video);
    if (first.hasAudio())
        args << QStringLiteral("-map") << QStringLiteral("[a]") << audioEncoderArguments(first.audioStreams.first());
    return args;
}
