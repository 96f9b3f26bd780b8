#pragma once

#include <QString>
#include <optional>

// What a download may leave in the output folder. A site chooses the extension of what it serves,
// and the extension decides which program the desktop hands a file to: a page served as
// "….desktop", ".sh" or ".exe" would become a launcher or a script one click away from running.
// So only media, subtitle and image names are delivered; anything else is refused.
namespace DownloadFileTypes {

// Whether the name ends in one of the known media, subtitle or image extensions (any case).
bool isAllowed(const QString &fileName);
// "허용되지 않는 파일 형식입니다: .desktop" for a name that is not allowed; nothing for one that is.
std::optional<QString> refusal(const QString &fileName);

} // namespace DownloadFileTypes
