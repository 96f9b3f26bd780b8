#pragma once

#include <QString>
#include <QStringList>

// Small media files made by the real ffmpeg for tests.
namespace TestMedia {

struct Clip {
    double seconds = 1.0;
    int width = 160;
    int height = 120;
    int fps = 25;
    bool video = true;
    bool audio = true;
    int sampleRate = 44100;
    QString videoCodec = QStringLiteral("libx264");
    QString audioCodec = QStringLiteral("aac");
    // Options placed before the output path (metadata, -disposition, -t …).
    QStringList extraOutputArgs;
};

// Writes the clip to `path` (the container follows the extension); fails the test on error.
void make(const QString &path, const Clip &clip = {});

// Runs ffmpeg with these arguments (-y -loglevel error are added); fails the test on error.
void ffmpeg(const QStringList &arguments);

// Files that each show a probe one thing (in a Matroska or MP4 container as the name says):
// two video streams (160x120, then 320x240);
void makeTwoVideoStreams(const QString &path);
// video, a stereo AAC stream marked default in "eng", an SRT subtitle forced in "kor" titled
// "강제 자막" (its .srt source is written beside it);
void makeForcedSubtitle(const QString &path);
// `source`'s streams copied with a display matrix of -90 degrees (from the legacy "rotate" tag);
void makeRotated(const QString &source, const QString &path);
// one second of video in two chapters, "One" and "Two", the file titled "Chaptered".
void makeChaptered(const QString &path);

// What ffprobe says, as parsed JSON text of "-show_format -show_streams".
QByteArray probeJson(const QString &path);
// Duration in seconds from ffprobe's format section.
double durationOf(const QString &path);

} // namespace TestMedia
