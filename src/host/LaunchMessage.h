#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What a later launch of the window tells the running one: the files it was given. One line of
// compact JSON, {"version":1,"paths":["/abs/a.mp4",…]}, ended by a line feed; the running window
// answers "ok" or "error" on a line of its own. Paths travel absolute, since the two programs need
// not share a working folder.
namespace LaunchMessage {

constexpr int kVersion = 1;
// More than a command line can hold (the kernel caps arguments at about 2 MiB), so no real launch
// is cut; a peer that sends more is not one of ours.
constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;

// The arguments as absolute, cleaned paths, relative ones taken from `workingDirectory`.
QStringList absolutePaths(const QStringList &arguments, const QString &workingDirectory);
// The message line, line feed included.
QByteArray encode(const QStringList &paths);
// The paths of one message line (without its line feed); nothing when it is not a message of this
// version, or names a path that is not absolute.
std::optional<QStringList> decode(const QByteArray &line);

} // namespace LaunchMessage
