#pragma once

#include "models/ConvertSettings.h"

#include <QString>
#include <QStringList>
#include <optional>

// Builds the argument list of one ffmpeg conversion. Options are collected in groups that are
// joined in a fixed order, so an option's place in the list does not depend on when it was added.
// A builder serves one command. It does not validate: it writes what the settings hold.
class FFmpegCommandBuilder {
public:
    FFmpegCommandBuilder &setInput(const QString &path); // replaces any earlier input
    FFmpegCommandBuilder &setOutput(const QString &path);
    FFmpegCommandBuilder &setVideoCodec(const QString &name);
    FFmpegCommandBuilder &setCrf(int crf);
    FFmpegCommandBuilder &setVideoBitrate(qint64 bitsPerSecond);
    FFmpegCommandBuilder &setMaxBitrate(qint64 bitsPerSecond);
    FFmpegCommandBuilder &setBufferSize(qint64 bits);
    FFmpegCommandBuilder &setPreset(const QString &name);
    FFmpegCommandBuilder &addScaleFilter(int width, int height);
    FFmpegCommandBuilder &setAudioCodec(const QString &name);
    FFmpegCommandBuilder &setAudioBitrate(qint64 bitsPerSecond);
    FFmpegCommandBuilder &setAudioChannels(int channels);
    FFmpegCommandBuilder &enableFastStart();
    // Machine-readable progress on standard output every half second.
    FFmpegCommandBuilder &enableProgress();
    // Pass `pass` (1 or 2) of a two-pass encode with the video encoder set before; the encoder's
    // statistics go to files starting with `logPrefix` (a path without ':' for libx265, whose
    // options are one colon-separated text).
    FFmpegCommandBuilder &setPass(int pass, const QString &logPrefix);
    // The first pass writes nothing: no audio, no container options, ffmpeg's null muxer.
    FFmpegCommandBuilder &discardOutput();

    // Whether ffmpeg can run `encoder` in two passes (setPass).
    static bool hasTwoPass(const QString &encoder);

    // No video settings means audio-only output ("-vn"). The container follows the output's
    // extension; start and end times are not applied.
    FFmpegCommandBuilder &applyConvertSettings(const ConvertSettings &settings);
    // Frame rate, two-pass, rotation and flip are not applied.
    FFmpegCommandBuilder &applyVideoSettings(const VideoSettings &settings);
    // Sample rate, loudness, audio removal and stream choice are not applied.
    FFmpegCommandBuilder &applyAudioSettings(const AudioSettings &settings);

    // "-hide_banner -y", input options, inputs, "-vf" filters, video, audio, subtitle and output
    // options, progress options, output. Paths go through FFmpegFileArgument, so none can be
    // read as an option. An encoder that needs a device gets it here (see hardwareInputOptions),
    // whenever its codec option was added.
    QStringList build() const;

    // What an encoder needs besides "-c:v": a VA-API encoder ("…_vaapi") takes its frames from
    // the render device, so it needs the device before the inputs and the frames uploaded after
    // every other filter. Empty for every other encoder. The hardware check's test encode uses
    // the same options.
    static QStringList hardwareInputOptions(const QString &encoder);
    static QStringList hardwareFilters(const QString &encoder);
    static constexpr const char *kVaapiDevice = "/dev/dri/renderD128";

private:
    QStringList _inputOptions;
    QStringList _inputs;
    QStringList _filterOptions;
    QStringList _videoOptions;
    QStringList _audioOptions;
    QStringList _subtitleOptions;
    QStringList _outputOptions;
    std::optional<QString> _output;
    bool _progress = false;
    bool _discardOutput = false;
    // The last video encoder set.
    QString _videoEncoder;
};
