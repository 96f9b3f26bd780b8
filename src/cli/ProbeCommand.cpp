/*
 * Prints what the probe cache reads from each named media file. run checks that the files exist,
 * opens the context, starts every probe at once with probeAhead, then awaits them in the order
 * given, so the output follows the command line while probes overlap. Each result goes either into
 * one JSON array written at the end or straight to print, which writes indented lines for format,
 * length, size and each stream. A file whose probe fails gets an error line and sets the failure
 * exit status without stopping the others.
 */
#include "ProbeCommand.h"

#include "CommandLine.h"
#include "ExitCode.h"
#include "InputFiles.h"

#include "core/FailureReason.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "models/SizeText.h"

#include <QCoreApplication>

namespace {

QString kbps(qint64 bitsPerSecond)
{
    // Divided by 1000 and rounded: 128000 gives "128 kb/s", 1499 gives "1 kb/s".
    return QStringLiteral("%1 kb/s").arg(qRound64(bitsPerSecond / 1000.0));
}

// " [kor] \"Commentary\" (기본)" — whichever of these the stream has.
QString streamTags(const std::optional<QString> &language, const std::optional<QString> &title, bool isDefault,
                   bool isForced = false)
{
    // Only the parts present are added, always in the order language, title, default, forced; a
    // stream with none of them gives an empty string.
    QString text;
    if (language)
        text += QStringLiteral(" [%1]").arg(*language);
    if (title)
        text += QStringLiteral(" \"%1\"").arg(*title);
    if (isDefault)
        text += QCoreApplication::translate("ProbeCommand", " (기본)");
    if (isForced)
        text += QCoreApplication::translate("ProbeCommand", " (강제)");
    return text;
}

} // namespace

QCoro::Task<int> ProbeCommand::run(QStringList words)
{
    CommandLine line(QStringLiteral("probe"), tr("FILE… [옵션]"),
                     tr("미디어 파일을 읽어 컨테이너, 길이, 크기와 스트림을 보여 줍니다."));
    line.addArgument(QStringLiteral("FILE…"), tr("읽을 미디어 파일"));
    line.addOption(QCommandLineOption(QStringLiteral("json"),
                                      tr("MediaInfo 레코드의 JSON 배열을 씁니다 (파일 순서대로)")));
    if (!parse(line, words))
        co_return ExitCode::success;
    const QStringList files = line.positional();
    // Every file is checked before the context opens, so one typo refuses the whole command.
    InputFiles::requireExisting(files, tr("파일"));
    const bool json = line.isSet(QStringLiteral("json"));

    // Only the probe is needed: ffprobe is looked up at the first file.
    AppContext *app = co_await openContext(AppStartup::Options::buildOnlyProbing(files.size()));
    if (!app)
        co_return ExitCode::failure;
    // The files are read side by side and reported in the order given.
    std::vector<QCoro::Task<MediaInfo>> probes = InputFiles::probeAhead(*app->probeCache, files);
    nlohmann::ordered_json documents = nlohmann::ordered_json::array();
    // Stays success unless some probe fails.
    int exitCode = ExitCode::success;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &file = files[i];
        try {
            // Moved out of the vector because a task is awaited only once; the later probes keep
            // running meanwhile.
            const MediaInfo info = co_await std::move(probes[size_t(i)]);
            if (json)
                documents.push_back(info.toJson());
            else
                print(info);
        } catch (...) {
            // The error names the file and goes to standard error, so a JSON document on standard
            // output stays parseable.
            _console.error(file + QStringLiteral(": ") + FailureReason::explain(std::current_exception(), FailureReason::contextOf(file)).reason);
            exitCode = ExitCode::failure;
        }
    }
    // The array holds only the files that were read, so after a failure it has fewer entries than
    // files were named.
    if (json)
        _console.json(documents);
    co_return exitCode;
}

void ProbeCommand::print(const MediaInfo &info)
{
    _console.out(info.filePath);
    QString format = info.formatName;
    if (!info.formatLongName.isEmpty())
        format += QStringLiteral(" (%1)").arg(info.formatLongName);
    _console.out(tr("  형식: ") + format);
    QString facts = tr("  길이: %1  크기: %2").arg(info.durationString(), SizeText::bytes(info.fileSize));
    // A bitrate of zero or less is taken as unknown and left out, as are frame rate, sample rate
    // and channel count below.
    if (info.bitrate > 0)
        facts += tr("  비트레이트: ") + kbps(info.bitrate);
    _console.out(facts);
    if (const std::optional<VideoStreamInfo> &video = info.video) {
        QString text = tr("  비디오 #%1: %2 %3×%4").arg(video->index).arg(video->codec).arg(video->width).arg(video->height);
        if (video->frameRate > 0)
            text += QStringLiteral(" %1 fps").arg(video->frameRate, 0, 'f', 2);
        if (video->pixelFormat)
            text += QStringLiteral(" ") + *video->pixelFormat;
        if (video->bitrate > 0)
            text += QStringLiteral(" ") + kbps(video->bitrate);
        if (video->isHdr)
            text += QStringLiteral(" HDR");
        // Rotation is shown only when it is not zero.
        if (video->rotation != 0)
            text += tr(" 회전 %1°").arg(video->rotation);
        _console.out(text);
    }
    for (const AudioStreamInfo &audio : info.audioStreams) {
        QString text = tr("  오디오 #%1: %2").arg(audio.index).arg(audio.codec);
        if (audio.sampleRate > 0)
            text += QStringLiteral(" %1 Hz").arg(audio.sampleRate);
        if (audio.channels > 0)
            text += QStringLiteral(" %1ch").arg(audio.channels);
        if (!audio.channelLayout.isEmpty())
            text += QStringLiteral(" (%1)").arg(audio.channelLayout);
        if (audio.bitrate > 0)
            text += QStringLiteral(" ") + kbps(audio.bitrate);
        _console.out(text + streamTags(audio.language, audio.title, audio.isDefault));
    }
    // Subtitles also carry the forced tag, which audio streams never pass.
    for (const SubtitleStreamInfo &subtitle : info.subtitleStreams)
        _console.out(tr("  자막 #%1: %2").arg(subtitle.index).arg(subtitle.codec) +
                     streamTags(subtitle.language, subtitle.title, subtitle.isDefault, subtitle.isForced));
}
