#pragma once

#include <QString>

// File names the application makes must fit the file system's limit of 255 bytes (UTF-8 on
// Linux): a long Korean title is three bytes a syllable, and a hidden partial file adds its own
// marks. What gives way is the part taken from the user's name, cut at a character boundary; the
// part that makes the name work (an extension, "_converted_{ms}", a task id) stays whole.
namespace FileNameFit {

inline constexpr int kMaxBytes = 255;

// `base` + `tail`, with `base` shortened at a character (grapheme) boundary until the whole
// name is at most `maxBytes` bytes.
QString fit(const QString &base, const QString &tail, int maxBytes = kMaxBytes);
// Bytes the name takes on the disk.
qsizetype byteLength(const QString &name);

} // namespace FileNameFit
