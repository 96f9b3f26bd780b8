#pragma once

#include <QString>

// Hands a finished output to the desktop: its folder in the file manager, or the file itself to
// the default application for its type. Nothing happens for a file that is not there any more.
namespace DesktopLinks {

// False when the file is gone or the desktop refused.
bool showInFolder(const QString &filePath);
bool open(const QString &filePath);

} // namespace DesktopLinks
