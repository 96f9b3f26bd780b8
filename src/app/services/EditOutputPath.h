#pragma once

#include <QString>
#include <optional>

// Where an edit writes when the user names no output: in the default output folder when one is
// given, else beside the input, under "{name}_{suffix}_{epoch milliseconds}{extension}"
// ("/v/clip.mov" trimmed gives "/v/clip_trimmed_1718000000000.mov"). Paths are split at "/" and
// "\" alike; an input without a folder gives an output in ".".
namespace EditOutputPath {

// The suffixes of the edit screen's operations.
inline constexpr const char *kTrimmed = "trimmed";
inline constexpr const char *kSpeed = "speed";
inline constexpr const char *kResized = "resized";
inline constexpr const char *kRotated = "rotated";
inline constexpr const char *kFlipped = "flipped";
inline constexpr const char *kMerged = "merged";

// `outputDirectory`: the user's default output folder; none or empty means beside the input.
QString generate(const QString &inputPath, const QString &suffix, qint64 epochMilliseconds,
                 const std::optional<QString> &outputDirectory = std::nullopt);
// generate() at the current time.
QString generate(const QString &inputPath, const QString &suffix,
                 const std::optional<QString> &outputDirectory = std::nullopt);

} // namespace EditOutputPath
