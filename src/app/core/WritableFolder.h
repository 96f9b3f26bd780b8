#pragma once

#include <QString>
#include <optional>

// Whether files can be written into a folder, found out by writing one: permission bits say
// nothing for root, nor for a read-only mount, a full quota or a file standing where the folder
// should be. A folder that does not exist yet passes when the nearest existing folder above it
// takes a write (the conversion creates the rest).
namespace WritableFolder {

// "출력 폴더에 쓸 수 없습니다: {folder}" when `folder` cannot take a file; nothing when it can.
std::optional<QString> refusal(const QString &folder);

} // namespace WritableFolder
