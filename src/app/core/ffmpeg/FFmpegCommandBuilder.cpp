/*
 * Collects ffmpeg options into separate groups through chained setters, and build joins those
 * groups in one fixed order into the argument list. The apply methods translate conversion
 * settings into setter calls and log each choice through Diagnostics. Hardware arguments are
 * decided only at build time, from the video encoder read back out of the video options, so a
 * VA-API device and upload filters appear whatever order the setters ran in. setPass depends on
 * the encoder stored by setVideoCodec, so it must come after it.
 */
#include "core/ffmpeg/FFmpegCommandBuilder.h"

#include "core/Diagnostics.h"
#include "core/ffmpeg/FFmpegFileArgument.h"

#include <cmath>

namespace {

void print(const char *where, const QString &label, const QString &value)
{
    Diagnostics::print(where, label + QStringLiteral(": ") + value);
}

// The value of the last "-c:v" among the video options; empty without one.
QString videoEncoder(const QStringList &videoOptions)
{
    // The last "-c:v" is taken because setVideoCodec can run more than once; a trailing "-c:v"
    // with no value after it gives an empty encoder.
    const qsizetype at = videoOptions.lastIndexOf(QStringLiteral("-c:v"));
    return at >= 0 && at + 1 < videoOptions.size() ? videoOptions.at(at + 1) : QString();
}

bool isVaapi(const QString &encoder)
{
    return encoder.endsWith(QLatin1String("_vaapi"));
}

} // namespace

FFmpegCommandBuilder &FFmpegCommandBuilder::setInput(const QString &path)
{
    // Clearing first keeps the command to a single "-i".
    _inputs.clear();
    _inputs << path;
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setOutput(const QString &path)
{
    _output = path;
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setVideoCodec(const QString &name)
{
    // Each call appends another pair rather than replacing one; _videoEncoder tracks the latest
    // name for setPass.
    _videoOptions << QStringLiteral("-c:v") << name;
    _videoEncoder = name;
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setCrf(int crf)
{
    _videoOptions << QStringLiteral("-crf") << QString::number(crf);
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setVideoBitrate(qint64 bitsPerSecond)
{
    _videoOptions << QStringLiteral("-b:v") << QString::number(bitsPerSecond);
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setMaxBitrate(qint64 bitsPerSecond)
{
    _videoOptions << QStringLiteral("-maxrate") << QString::number(bitsPerSecond);
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setBufferSize(qint64 bits)
{
    _videoOptions << QStringLiteral("-bufsize") << QString::number(bits);
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setPreset(const QString &name)
{
    _videoOptions << QStringLiteral("-preset") << name;
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::addScaleFilter(int width, int height)
{
    // Each scale filter is one entry; build joins all filters with commas into a single "-vf"
    // value.
    _filterOptions << QStringLiteral("scale=%1:%2").arg(width).arg(height);
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setAudioCodec(const QString &name)
{
    _audioOptions << QStringLiteral("-c:a") << name;
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setAudioBitrate(qint64 bitsPerSecond)
{
    _audioOptions << QStringLiteral("-b:a") << QString::number(bitsPerSecond);
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setAudioChannels(int channels)
{
    _audioOptions << QStringLiteral("-ac") << QString::number(channels);
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::enableFastStart()
{
    _outputOptions << QStringLiteral("-movflags") << QStringLiteral("+faststart");
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::enableProgress()
{
    _progress = true;
    return *this;
}

bool FFmpegCommandBuilder::hasTwoPass(const QString &encoder)
{
    return encoder == QLatin1String("libx264") || encoder == QLatin1String("libx265") ||
           encoder == QLatin1String("libvpx-vp9") || encoder == QLatin1String("libvpx");
}

FFmpegCommandBuilder &FFmpegCommandBuilder::setPass(int pass, const QString &logPrefix)
{
    // ffmpeg 5.1 hands its own pass options to libx264 and libvpx, not to libx265.
    if (_videoEncoder == QLatin1String("libx265")) {
        // E.g. pass 2 with prefix "/tmp/job" gives "-x265-params pass=2:stats=/tmp/job.log", while
        // other encoders get "-pass 2 -passlogfile /tmp/job". The choice reads _videoEncoder at
        // this moment, so a codec set later does not change the form.
        _videoOptions << QStringLiteral("-x265-params")
                      << QStringLiteral("pass=%1:stats=%2.log").arg(pass).arg(logPrefix);
    } else {
        _videoOptions << QStringLiteral("-pass") << QString::number(pass) << QStringLiteral("-passlogfile") << logPrefix;
    }
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::discardOutput()
{
    _discardOutput = true;
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::applyConvertSettings(const ConvertSettings &settings)
{
    constexpr const char *where = "FFmpegCommandBuilder.applyConvertSettings";
    Diagnostics::print(where, QStringLiteral("===== START ====="));
    print(where, QStringLiteral("outputFormat"), toString(settings.outputFormat));
    if (settings.videoSettings) {
        print(where, QStringLiteral("videoSettings"), settings.videoSettings->toString());
        applyVideoSettings(*settings.videoSettings);
    } else {
        Diagnostics::print(where, QStringLiteral("No video settings, disabling video (-vn)"));
        // Without video settings the output carries no video stream; audio settings still apply
        // below.
        _videoOptions << QStringLiteral("-vn");
    }
    print(where, QStringLiteral("audioSettings"), settings.audioSettings.toString());
    applyAudioSettings(settings.audioSettings);
    Diagnostics::print(where, QStringLiteral("===== END ====="));
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::applyVideoSettings(const VideoSettings &settings)
{
    constexpr const char *where = "FFmpegCommandBuilder.applyVideoSettings";
    Diagnostics::print(where, QStringLiteral("===== START ====="));
    // A stream copy returns before the encoder, quality, preset, scale and fast start steps, so a
    // copied stream gets only "-c:v copy".
    if (settings.copyStream) {
        print(where, QStringLiteral("copyStream"), QStringLiteral("true"));
        setVideoCodec(QStringLiteral("copy"));
        Diagnostics::print(where, QStringLiteral("===== END ====="));
        return *this;
    }
    const QString encoder = getHwEncoder(settings.codec, settings.hwAccel);
    print(where, QStringLiteral("encoder"), encoder);
    setVideoCodec(encoder);

    print(where, QStringLiteral("qualityMode"), toString(settings.qualityMode));
    switch (settings.qualityMode) {
    case QualityMode::crf:
        print(where, QStringLiteral("crf"), QString::number(settings.crf));
        setCrf(settings.crf);
        break;
    case QualityMode::bitrate:
        // Bitrate mode without a bitrate adds no rate options at all.
        if (settings.bitrate) {
            const qint64 bitrate = *settings.bitrate;
            print(where, QStringLiteral("bitrate"), QString::number(bitrate));
            setVideoBitrate(bitrate);
            // The peak rate is 1.5 times the average and the buffer twice it: 2,000,000 bit/s
            // gives maxrate 3,000,000 and bufsize 4,000,000. llround rounds a half up, so
            // 1,000,001 gives 1,500,002.
            setMaxBitrate(std::llround(static_cast<double>(bitrate) * 1.5));
            setBufferSize(bitrate * 2);
        }
        break;
    case QualityMode::targetSize:
        // The target size is not turned into a rate here; without a rate the encoder's default applies.
        if (settings.bitrate) {
            print(where, QStringLiteral("bitrate"), QString::number(*settings.bitrate));
            setVideoBitrate(*settings.bitrate);
        }
        break;
    }

    // The preset is written only for software encoding; a hardware encoder gets none.
    if (settings.hwAccel == HardwareAccel::none) {
        print(where, QStringLiteral("preset"), presetValue(settings.preset));
        setPreset(presetValue(settings.preset));
    }
    if (settings.resolution) {
        print(where, QStringLiteral("resolution"), settings.resolution->toString());
        addScaleFilter(settings.resolution->width, settings.resolution->height);
    }
    // Fast start goes into the output options, so a first pass with discardOutput leaves it out.
    enableFastStart();
    Diagnostics::print(where, QStringLiteral("===== END ====="));
    return *this;
}

FFmpegCommandBuilder &FFmpegCommandBuilder::applyAudioSettings(const AudioSettings &settings)
{
    constexpr const char *where = "FFmpegCommandBuilder.applyAudioSettings";
    Diagnostics::print(where, QStringLiteral("===== START ====="));
    if (settings.copyStream) {
        print(where, QStringLiteral("copyStream"), QStringLiteral("true"));
        setAudioCodec(QStringLiteral("copy"));
        Diagnostics::print(where, QStringLiteral("===== END ====="));
        return *this;
    }
    print(where, QStringLiteral("encoder"), encoder(settings.codec));
    setAudioCodec(encoder(settings.codec));
    // A bitrate of zero or below adds no "-b:a".
    if (settings.bitrate > 0) {
        print(where, QStringLiteral("bitrate"), QString::number(settings.bitrate));
        setAudioBitrate(settings.bitrate);
    }
    if (settings.channels) {
        print(where, QStringLiteral("channels"), QString::number(*settings.channels));
        setAudioChannels(*settings.channels);
    }
    Diagnostics::print(where, QStringLiteral("===== END ====="));
    return *this;
}

QStringList FFmpegCommandBuilder::build() const
{
    constexpr const char *where = "FFmpegCommandBuilder.build";
    Diagnostics::print(where, QStringLiteral("===== BUILD START ====="));
    // The encoder is read from the options list rather than _videoEncoder, so hardware arguments
    // follow whichever "-c:v" ends up last.
    const QString encoder = videoEncoder(_videoOptions);
    // Hardware filters come after any scale filter: e.g. "scale=1280:720,format=nv12,hwupload" for
    // a VA-API encoder.
    const QStringList filters = _filterOptions + hardwareFilters(encoder);
    QStringList arguments;
    // Device options must precede the "-i" they serve, so they go before the inputs.
    arguments << QStringLiteral("-hide_banner") << QStringLiteral("-y") << hardwareInputOptions(encoder)
              << _inputOptions;
    for (const QString &input : _inputs)
        arguments << QStringLiteral("-i") << FFmpegFileArgument::fromPath(input);
    if (!filters.isEmpty())
        arguments << QStringLiteral("-vf") << filters.join(QLatin1Char(','));
    // The first pass keeps only the video options and adds "-an"; audio, subtitle and output
    // options (fast start among them) are dropped.
    if (_discardOutput)
        arguments << _videoOptions << QStringLiteral("-an");
    else
        arguments << _videoOptions << _audioOptions << _subtitleOptions << _outputOptions;
    if (_progress)
        arguments << QStringLiteral("-progress") << QStringLiteral("pipe:1") << QStringLiteral("-stats_period")
                  << QStringLiteral("0.5");
    // With neither discardOutput nor an output set, the list ends without an output path.
    if (_discardOutput)
        arguments << QStringLiteral("-f") << QStringLiteral("null") << QStringLiteral("-");
    else if (_output)
        arguments << FFmpegFileArgument::fromPath(*_output);
    Diagnostics::print(where, QStringLiteral("===== BUILD END ====="));
    print(where, QStringLiteral("Final args"), arguments.join(QLatin1Char(' ')));
    return arguments;
}

QStringList FFmpegCommandBuilder::hardwareInputOptions(const QString &encoder)
{
    QStringList options;
    // E.g. "h264_vaapi" adds "-vaapi_device /dev/dri/renderD128"; "libx264" adds nothing.
    if (isVaapi(encoder))
        options << QStringLiteral("-vaapi_device") << QString::fromLatin1(kVaapiDevice);
    return options;
}

QStringList FFmpegCommandBuilder::hardwareFilters(const QString &encoder)
{
    QStringList filters;
    if (isVaapi(encoder))
        filters << QStringLiteral("format=nv12") << QStringLiteral("hwupload");
    return filters;
}
