#pragma once

#include <QtGlobal>
#include <chrono>
#include <optional>

struct ConvertSettings;
struct MediaInfo;

// How many bytes a run will write, where that can be told before it starts: a target size, a
// stream copy (about the input's size), fixed bit rates. A free-space check uses
// it to refuse a job that cannot fit instead of failing half-way.
namespace OutputSizeEstimate {

// None when the quality decides the size (a constant rate factor).
std::optional<qint64> forConversion(const ConvertSettings &settings, const MediaInfo &info, qint64 inputBytes);
// The inputs' bytes scaled by the share of their length the result has (an edit keeps the
// content: a trim keeps part of it, a merge all of it, a speed change stretches it). None when a
// length is unknown.
std::optional<qint64> proportional(qint64 inputBytes, std::chrono::microseconds inputLength,
                                   std::chrono::microseconds resultLength);

} // namespace OutputSizeEstimate
