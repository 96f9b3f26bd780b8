/*
 * Generates small media files for tests by running ffmpeg with synthetic lavfi sources, and reads
 * files back with ffprobe. make turns a Clip into input and codec arguments, while the fixed-shape
 * makers pass literal argument lists. All of them go through ffmpeg, which fails the current test
 * when the tool does not finish cleanly. Probing uses a private runner that instead warns and
 * returns empty output, in which case durationOf yields 0.
 */
#include "TestMedia.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace TestMedia {

namespace {

QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The two-minute limit allows for slow encoders; a timeout counts as a failure, just like a
    // nonzero exit.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

void ffmpeg(const QStringList &arguments)
{
    QProcess process;
    // -y overwrites an existing output, so a test can make a file again at the same path.
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"),
                                                        QStringLiteral("error")} + arguments);
    const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    // QFAIL records the failure and returns from this function only, not from the test that called
    // it.
    if (!ok)
        QFAIL(qPrintable(QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(process.readAllStandardError())));
}

void make(const QString &path, const Clip &clip)
{
    QStringList args;
    // One duration bounds both sources, so the video and audio end together.
    const QString duration = QString::number(clip.seconds);
    // For the default clip, this input reads testsrc2=size=160x120:rate=25:duration=1.
    if (clip.video)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4").arg(clip.width).arg(clip.height).arg(clip.fps).arg(duration);
    if (clip.audio)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(clip.sampleRate).arg(duration);
    // Codec options come after every input because ffmpeg applies options placed before an input
    // to that input.
    if (clip.video)
        args << QStringLiteral("-c:v") << clip.videoCodec << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    if (clip.audio)
        args << QStringLiteral("-c:a") << clip.audioCodec;
    // Extra options go last, just before the path, so they act on the output.
    args << clip.extraOutputArgs << path;
    ffmpeg(args);
}

namespace {

// A failed open or a short write fails the test through QVERIFY or QCOMPARE, which return from
// this helper only.
void writeBeside(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

void makeTwoVideoStreams(const QString &path)
{
    ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
            "testsrc2=size=320x240:rate=25:duration=1", "-map", "0", "-map", "1", "-c:v", "libx264", "-pix_fmt",
            "yuv420p", path});
}

void makeForcedSubtitle(const QString &path)
{
    // The subtitle source is named after the output with ".srt" added, so each output gets its
    // own.
    const QString subtitles = path + QStringLiteral(".srt");
    writeBeside(subtitles, "1\n00:00:00,000 --> 00:00:00,900\n안녕\n");
    ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
            "sine=frequency=440:sample_rate=48000:duration=1", "-i", subtitles, "-map", "0", "-map", "1", "-map", "2",
            "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2", "-c:s", "srt", "-disposition:a:0",
            "default", "-disposition:s:0", "forced", "-metadata:s:a:0", "language=eng", "-metadata:s:s:0",
            "language=kor", "-metadata:s:s:0", "title=강제 자막", path});
}

void makeRotated(const QString &source, const QString &path)
{
    // Stream copy keeps the encoded data unchanged; only the rotate tag on the first video stream
    // is added.
    ffmpeg({"-i", source, "-c", "copy", "-metadata:s:v:0", "rotate=270", path});
}

void makeChaptered(const QString &path)
{
    const QString chapters = path + QStringLiteral(".chapters.txt");
    // Chapter times use a millisecond timebase: 0 to 500 and 500 to 1000 split the one-second clip
    // in two.
    writeBeside(chapters, ";FFMETADATA1\ntitle=Chaptered\n"
                          "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=500\ntitle=One\n"
                          "[CHAPTER]\nTIMEBASE=1/1000\nSTART=500\nEND=1000\ntitle=Two\n");
    ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1", "-i", chapters, "-map", "0",
            "-map_metadata", "1", "-map_chapters", "1", "-c:v", "libx264", "-pix_fmt", "yuv420p", path});
}

QByteArray probeJson(const QString &path)
{
    return runTool(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                                               QStringLiteral("json"), QStringLiteral("-show_format"),
                                               QStringLiteral("-show_streams"), path});
}

double durationOf(const QString &path)
{
    const QJsonObject root = QJsonDocument::fromJson(probeJson(path)).object();
    // ffprobe reports the duration as a string, so it is converted here. A missing key or a failed
    // probe gives 0.
    return root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
}

} // namespace TestMedia
