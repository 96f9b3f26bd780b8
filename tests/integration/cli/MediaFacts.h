/*
 * Reduces the tests' own ffprobe JSON for a file to a few facts: whether it parsed as a non-empty
 * object, the first video stream's codec and frame size, the first audio stream's codec, and the
 * container's duration.
 */
#pragma once

// What ffprobe says about a file the command line wrote, read by the tests' own ffprobe run.

#include "support/TestMedia.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

struct MediaFacts {
    bool readable = false;
    QString videoCodec; // empty without a video stream
    int width = 0;
    int height = 0;
    QString audioCodec; // empty without an audio stream
    double seconds = 0.0;

    static MediaFacts of(const QString &path)
    {
        MediaFacts facts;
        const QJsonObject root = QJsonDocument::fromJson(TestMedia::probeJson(path)).object();
        facts.readable = !root.isEmpty();
        for (const QJsonValue &value : root.value(QStringLiteral("streams")).toArray()) {
            const QJsonObject stream = value.toObject();
            const QString type = stream.value(QStringLiteral("codec_type")).toString();
            // The isEmpty checks keep the first stream of each type and skip any later ones.
            if (type == QStringLiteral("video") && facts.videoCodec.isEmpty()) {
                facts.videoCodec = stream.value(QStringLiteral("codec_name")).toString();
                facts.width = stream.value(QStringLiteral("width")).toInt();
                facts.height = stream.value(QStringLiteral("height")).toInt();
            } else if (type == QStringLiteral("audio") && facts.audioCodec.isEmpty()) {
                facts.audioCodec = stream.value(QStringLiteral("codec_name")).toString();
            }
        }
        // ffprobe writes the duration as text, so it is read as a string; a missing format or
        // duration gives 0.0.
        facts.seconds = root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
        return facts;
    }
};
