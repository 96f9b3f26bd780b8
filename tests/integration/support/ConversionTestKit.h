#pragma once

// Shared by the conversion tests: reading a progress stream to its end, settings that make
// ffmpeg slow enough to be cancelled, and ffprobe's view of an output.

#include "core/ExceptionText.h"
#include "models/ConvertProgress.h"
#include "models/ConvertSettings.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <functional>

namespace ConversionTestKit {

struct Collected {
    QList<ConvertProgress> events;
    // The text form of the error thrown out of the stream, if one was.
    QString error;
    bool failed = false;
};

// What the task throws, or null.
template<typename T>
std::exception_ptr errorOf(QCoro::Task<T> task)
{
    try {
        TestSupport::await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Reads the stream to its end. `onEvent` (if given) runs inside the loop, before the next read.
inline QCoro::Task<Collected> collect(QCoro::AsyncGenerator<ConvertProgress> stream,
                                      std::function<QCoro::Task<>(const ConvertProgress &)> onEvent = {})
{
    Collected result;
    try {
        QCORO_FOREACH(const ConvertProgress &event, stream) {
            result.events << event;
            if (onEvent)
                co_await onEvent(event);
        }
    } catch (const std::exception &error) {
        result.failed = true;
        result.error = ExceptionText::of(error);
    }
    co_return result;
}

// Upscaling to 1080p with the slowest preset: seconds per second of input even on a fast
// machine, so a run can be stopped well before its end.
inline ConvertSettings slowSettings()
{
    ConvertSettings settings;
    settings.videoSettings->resolution = Resolution{1920, 1080};
    settings.videoSettings->preset = EncodingPreset::veryslow;
    return settings;
}

// A clip long enough for slowSettings() to keep ffmpeg busy.
inline TestMedia::Clip longClip()
{
    TestMedia::Clip clip;
    clip.seconds = 20;
    clip.width = 320;
    clip.height = 240;
    return clip;
}

// "codec_type:codec_name" of every stream, in order.
inline QStringList streamsOf(const QString &path)
{
    QStringList streams;
    const QJsonObject root = QJsonDocument::fromJson(TestMedia::probeJson(path)).object();
    for (const QJsonValue &stream : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject s = stream.toObject();
        streams << s.value(QStringLiteral("codec_type")).toString() + QLatin1Char(':') +
                       s.value(QStringLiteral("codec_name")).toString();
    }
    return streams;
}

inline QString formatNameOf(const QString &path)
{
    const QJsonObject root = QJsonDocument::fromJson(TestMedia::probeJson(path)).object();
    return root.value(QStringLiteral("format")).toObject().value(QStringLiteral("format_name")).toString();
}

} // namespace ConversionTestKit
