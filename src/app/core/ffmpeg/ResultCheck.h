#pragma once

#include "models/MediaInfo.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

// Whether a finished ffmpeg result is whole, checked before it is moved into place. ffmpeg can
// exit 0 with a file cut short (a full disk while writing the trailer), so a run's exit status
// alone never replaces the user's file: the result must probe, and its length must reach the
// expected one within a tolerance. A longer result passes (a lossless trim starts at a key frame
// before the cut, so it runs longer).
class ResultCheck {
public:
    // Why a result of `actual` length is not whole against `expected` (zero: unknown, then any
    // result that probes passes); none when it is.
    static std::optional<QString> judge(std::chrono::microseconds actual, std::chrono::microseconds expected);
    // The shortfall allowed: a tenth of the expected length, at least one second (container
    // lengths differ from the streams' by a frame or a packet, audio-only results by the audio's
    // own length).
    static std::chrono::microseconds tolerance(std::chrono::microseconds expected);
    // Judges the result `probing` reads (a probe of the result under way); the reason when it is
    // not whole or cannot be read.
    static QCoro::Task<std::optional<QString>> verify(QCoro::Task<MediaInfo> probing,
                                                      std::chrono::microseconds expected);
};
