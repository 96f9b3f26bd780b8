#pragma once

// The bounds every caller checks against: the services enforce them, the command line refuses
// values outside them and the settings clamp to them. Change them here only.
namespace Limits {

// Tasks run at the same time by the queue and the downloads.
inline constexpr int kMinConcurrentTasks = 1;
inline constexpr int kMaxConcurrentTasks = 8;

// Constant rate factor of the video encoders.
inline constexpr int kMinCrf = 0;
inline constexpr int kMaxCrf = 51;

// Video bit rate of the bit rate mode, bits per second: below 100 kbit/s no encoder makes a
// watchable picture, above 500 Mbit/s is beyond any delivery format.
inline constexpr long long kMinVideoBitrate = 100'000;
inline constexpr long long kMaxVideoBitrate = 500'000'000;

// Target size of the target size mode, megabytes.
inline constexpr double kMinTargetSizeMb = 0.1;
inline constexpr double kMaxTargetSizeMb = 100'000.0;

// Sides of an output frame size, pixels (even: 4:2:0 video needs it).
inline constexpr int kMinFrameSide = 16;
inline constexpr int kMaxFrameSide = 8192;

// Playback speed factor of the speed edit.
inline constexpr double kMinSpeed = 0.25;
inline constexpr double kMaxSpeed = 4.0;

} // namespace Limits
