#pragma once

#include <QString>
#include <optional>

// Free space before writing: a job whose output size can be estimated (a target size, a stream
// copy, an edit, a download of known length) checks it first, so a full disk is refused up front
// instead of failing half-way.
namespace DiskSpace {

// Bytes this user may still write on the file system holding `path` (the nearest existing folder
// above it when it does not exist yet); none when the system cannot say.
std::optional<qint64> available(const QString &path);
// The size of that file system; none when the system cannot say.
std::optional<qint64> capacity(const QString &path);
// "디스크 공간이 부족합니다 ({free} 남음, 약 {need} 필요)".
QString shortage(qint64 free, qint64 need);
// The shortage sentence when `need` bytes do not fit at `path`; none when they fit or the free
// space is unknown (the write itself then tells).
std::optional<QString> refusal(const QString &path, qint64 need);

} // namespace DiskSpace
