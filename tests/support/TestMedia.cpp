#include "TestMedia.h"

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
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"),
                                                        QStringLiteral("error")} + arguments);
    const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    if (!ok)
        QFAIL(qPrintable(QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(process.readAllStandardError())));
}

void make(const QString &path, const Clip &clip)
{
    QStringList args;
    const QString duration = QString::number(clip.seconds);
    if (clip.video)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4").arg(clip.width).arg(clip.height).arg(clip.fps).arg(duration);
    if (clip.audio)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(clip.sampleRate).arg(duration);
    if (clip.video)
        args << QStringLiteral("-c:v") << clip.videoCodec << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    if (clip.audio)
        args << QStringLiteral("-c:a") << clip.audioCodec;
    args << clip.extraOutputArgs << path;
    ffmpeg(args);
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
    return root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
}

} // namespace TestMedia
