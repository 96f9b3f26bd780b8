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

// Playback speed factor of the speed edit.
inline constexpr double kMinSpeed = 0.25;
inline constexpr double kMaxSpeed = 4.0;

} // namespace Limits
