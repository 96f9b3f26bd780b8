#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Where one external tool is downloaded from and how the download is checked before it may run.
// Read from the tool sources file: one JSON object per tool, keyed by the tool's name:
//   { "url": "https://…", "archive": "zip" | "tar.xz" | "binary", "member": "path/in/archive/ffmpeg",
//     "sha256": "…" }  or  { …, "checksums_url": "https://…/SHA2-256SUMS", "checksums_asset": "name" }
struct ToolSource {
    enum class Archive { zip, tarXz, binary };

    // The installed file's name in the tools directory: "ffmpeg", "ffprobe" or "yt-dlp".
    QString tool;
    QString url;
    Archive archive = Archive::binary;
    // Path of the tool inside the archive; its last component is the tool's name.
    QString member;
    // Lower-case hexadecimal digest of the downloaded file.
    std::optional<QString> sha256;
    // A list of "{digest}  {file name}" lines published beside the download (sha256sum's format).
    std::optional<QString> checksumsUrl;
    // The name looked up in that list; the last path segment of `url` unless given.
    QString checksumsAsset;

    bool isVerifiable() const { return sha256.has_value() || checksumsUrl.has_value(); }

    // The download's file name in the tools directory: "ffmpeg.zip", "ffmpeg.tar.xz", or
    // "{tool}.download" for a plain program, which is moved into place once it is verified.
    QString downloadFileName() const;

    // "zip", "tar.xz", "binary": the JSON spelling.
    static QString archiveName(Archive archive);

    // The lower-case digest of `asset` in a checksum list: sha256sum's "{digest}  {name}" lines (or
    // "{digest} *{name}"); a list that holds one bare digest is the digest of the one file it is
    // published for. None when the list names no such file.
    static std::optional<QString> digestInList(const QString &list, const QString &asset);

    // Strict reading of one entry; a PlainException names the tool and the field at fault.
    static ToolSource fromJson(const QString &tool, const nlohmann::json &entry);
};
