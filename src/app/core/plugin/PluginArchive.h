#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

// Unpacks a plugin's zip archive with `unzip` so that nothing lands outside the destination and
// nothing floods the disk: the declared size and entry count and every entry name are checked
// before extraction, the symbolic links after it.
class PluginArchive {
public:
    // Lists the archive, refuses absolute or climbing entry names, extracts into `destination`
    // (which the caller has just created empty but for the archive), then refuses any symbolic
    // link that leads outside it. A refusal ("Security: …") removes `destination` with everything
    // in it; a failing `unzip` ("Extraction failed: …") leaves what it wrote. Throws PluginException.
    // Before anything is listed or written, the archive's declared entry count and total
    // uncompressed size must stay within these bounds ("Security: …" otherwise).
    static QCoro::Task<> extract(QString archivePath, QString destination);

    static constexpr qulonglong kMaxEntries = 100000;
    static constexpr qulonglong kMaxUncompressedBytes = 4ULL * 1024 * 1024 * 1024;

    // Absolute names ("/x", "\x", "C:x") and names with a ".." component ("/" or "\" separated).
    static bool isUnsafeEntryName(const QString &name);
    // Paths below `directory`, relative to it, of the symbolic links whose target lies outside it.
    static QStringList linksOutside(const QString &directory);
    // Whether the clean absolute `path` is `directory` itself or lies below it.
    static bool isWithin(const QString &path, const QString &directory);

private:
    static QCoro::Task<> checkDeclaredSize(QString archivePath, QString destination);
    static QCoro::Task<> checkEntryNames(QString archivePath, QString destination);
};
