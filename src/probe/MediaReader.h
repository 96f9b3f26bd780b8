#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// What the probe worker reads from a media file with libavformat. Both throw InputFile::Failure
// when the file cannot be read within `limit`.
namespace MediaReader {

// The container, every stream and every chapter, in the shape and spelling of ffprobe's JSON
// ("-show_format -show_streams -show_chapters"), for the fields the application reads.
nlohmann::json describe(const std::string &path, std::chrono::milliseconds limit);

// The time of the last key frame of the first video stream at or before `at`, reading the packets
// from a minute before it; none without a video stream or such a key frame.
std::optional<std::int64_t> keyFrameAtOrBefore(const std::string &path, std::int64_t atMicroseconds,
                                               std::chrono::milliseconds limit);

} // namespace MediaReader
