#pragma once

#include "models/MediaInfo.h"

#include <QSize>
#include <QString>
#include <chrono>
#include <optional>

// The Edit screen's rules for what the user typed, checked against the clip being edited, each
// with the sentence the screen shows under the row. Pure: no tool runs here, so the rules are
// tested without a window.
class EditInputCheck {
public:
    // A sentence for the user: a refusal stops the run (the button is disabled with it shown), a
    // remark only explains what happens.
    struct Note {
        QString text;
        bool refusal = true;

        bool operator==(const Note &) const = default;
    };

    // The cut from `start` to `end` of a clip `duration` long (none: not known yet). The time
    // fields take whole seconds, so an end up to the duration rounded to the nearest second is
    // accepted: the cut then simply stops at the clip's end. Both times at zero (nothing typed
    // yet) give a remark asking for the end.
    static std::optional<Note> trim(std::chrono::microseconds start, std::chrono::microseconds end,
                                    std::optional<std::chrono::microseconds> duration);

    // A merge of `count` files: at least two.
    static std::optional<Note> merge(int count);

    struct Resize {
        // What the edit will be given: the asked size, made even when `evenSides`.
        QSize size;
        std::optional<Note> note;
    };
    // Sides outside Limits::kMinFrameSide..kMaxFrameSide are refused; odd sides of an output that
    // needs even ones are rounded down to even, with a remark naming the size used.
    static Resize resize(int width, int height, bool evenSides);

    // Whether the video ffmpeg writes for `outputPath` needs even sides: the containers whose
    // default encoder is H.264 (mp4, m4v, mov, mkv, 3gp), with 4:2:0 chroma (the input's pixel
    // format, assumed when unknown). H.264 and H.265 cannot encode odd sides in 4:2:0.
    static bool needsEvenSides(const QString &outputPath, const std::optional<MediaInfo> &input);

    // The clip's length as the screen shows it: "00:08", "01:02:03", to the nearest second.
    static QString durationText(std::chrono::microseconds duration);
    // "00:08 · 1920×1080", or "00:08 · 오디오만" for sound without a picture.
    static QString factsText(const MediaInfo &info);
};
