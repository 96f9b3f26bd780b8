/*
 * Implements the Edit screen's input rules as functions of the values being checked, returning a
 * Note only when something must be said. The local helpers provide the translation context,
 * rounding to whole seconds and the 4:2:0 chroma test.
 */
#include "providers/EditInputCheck.h"

#include "core/ClockText.h"
#include "models/Limits.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The class is not a QObject, so its texts are translated under the fixed "EditInputCheck"
// context.
QString tr(const char *source)
{
    return QCoreApplication::translate("EditInputCheck", source);
}

std::chrono::seconds nearestSecond(std::chrono::microseconds duration)
{
    return std::chrono::round<std::chrono::seconds>(duration);
}

bool isFourTwoZero(const QString &pixelFormat)
{
    // Matches any name containing "420", such as yuv420p or yuvj420p, plus nv12 and nv21.
    return pixelFormat.contains(QStringLiteral("420")) || pixelFormat == QStringLiteral("nv12") ||
           pixelFormat == QStringLiteral("nv21");
}

} // namespace

std::optional<EditInputCheck::Note> EditInputCheck::trim(std::chrono::microseconds start, std::chrono::microseconds end,
                                                         std::optional<std::chrono::microseconds> duration)
{
    // Checked before the order test, so an empty form shows this remark instead of the refusal
    // that end ≤ start would give.
    if (start.count() == 0 && end.count() == 0)
        return Note{tr("종료 시간을 입력하세요"), false};
    if (end <= start)
        return Note{tr("종료 시간은 시작 시간보다 뒤여야 합니다")};
    // Allows up to the larger of the exact and the rounded length. For 8.6 s the rounded 9 s
    // applies, so an end of 9 s passes; for 8.4 s the exact 8.4 s applies, so 9 s is refused. An
    // unknown or zero length checks nothing.
    if (duration && duration->count() > 0 &&
        end > std::max<std::chrono::microseconds>(*duration, nearestSecond(*duration)))
        return Note{tr("영상 길이(%1)를 넘습니다").arg(durationText(*duration))};
    return std::nullopt;
}

std::optional<EditInputCheck::Note> EditInputCheck::merge(int count)
{
    if (count >= 2)
        return std::nullopt;
    return Note{tr("병합하려면 파일을 두 개 이상 추가하세요")};
}

EditInputCheck::Resize EditInputCheck::resize(int width, int height, bool evenSides)
{
    const auto inRange = [](int side) { return side >= Limits::kMinFrameSide && side <= Limits::kMaxFrameSide; };
    if (!inRange(width) || !inRange(height))
        return {
            QSize(width, height),
            Note{tr("너비와 높이는 %1–%2 픽셀이어야 합니다").arg(Limits::kMinFrameSide).arg(Limits::kMaxFrameSide)}};
    // Sides that are already even, or that need not be, pass as asked with no note.
    if (!evenSides || (width % 2 == 0 && height % 2 == 0))
        return {QSize(width, height), std::nullopt};
    // Down, so the result stays inside the bounds (both are even).
    const QSize even(width - width % 2, height - height % 2);
    // For example, 1921×1081 becomes 1920×1080, with a remark rather than a refusal.
    return {even, Note{tr("짝수로 맞췄습니다: %1×%2").arg(even.width()).arg(even.height()), false}};
}

bool EditInputCheck::needsEvenSides(const QString &outputPath, const std::optional<MediaInfo> &input)
{
    static const QStringList kH264Containers{QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("mov"),
                                             QStringLiteral("mkv"), QStringLiteral("3gp")};
    // The suffix is compared in lower case, so "clip.MP4" counts as mp4.
    if (!kH264Containers.contains(QFileInfo(outputPath).suffix().toLower()))
        return false;
    // When the pixel format is unknown, 4:2:0 is assumed and even sides are required.
    if (!input || !input->video || !input->video->pixelFormat)
        return true;
    return isFourTwoZero(*input->video->pixelFormat);
}

QString EditInputCheck::durationText(std::chrono::microseconds duration)
{
    return ClockText::of(nearestSecond(duration));
}

QString EditInputCheck::factsText(const MediaInfo &info)
{
    const QString length = durationText(info.duration);
    if (!info.video)
        return tr("%1 · 오디오만").arg(length);
    return QStringLiteral("%1 · %2×%3").arg(length).arg(info.video->width).arg(info.video->height);
}
