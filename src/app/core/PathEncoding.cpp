#include "core/PathEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// The entry of `folder` whose name is not UTF-8 and reads as `name`, if any.
std::optional<QByteArray> undecodableEntry(const QByteArray &folder, const QString &name)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(folder.isEmpty() ? "/" : folder.constData()), ::closedir);
    if (!dir)
        return std::nullopt;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray raw(entry->d_name);
        if (!PathEncoding::isUtf8(raw) && QFile::decodeName(raw) == name)
            return raw;
    }
    return std::nullopt;
}

} // namespace

namespace PathEncoding {

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes); // decoding is lazy: this runs it
    return !decoder.hasError();
}

bool namesUnreadableFile(const QString &path)
{
    if (path.isEmpty() || !path.contains(QChar::ReplacementCharacter) || QFileInfo::exists(path))
        return false;
    // Walk down from the root with the bytes of each piece; a piece Qt cannot encode back is
    // looked up among its folder's entries.
    const QStringList pieces = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QByteArray bytes;
    for (const QString &piece : pieces) {
        if (piece.contains(QChar::ReplacementCharacter)) {
            const std::optional<QByteArray> entry = undecodableEntry(bytes, piece);
            if (!entry)
                return false;
            bytes += '/' + *entry;
        } else {
            bytes += '/' + QFile::encodeName(piece);
        }
    }
    struct stat info {};
    return ::stat(bytes.constData(), &info) == 0;
}

QString unreadableNameText()
{
    return QCoreApplication::translate("PathEncoding", "파일 이름을 읽을 수 없습니다 (UTF-8이 아닌 이름)");
}

QString unreadableNameText(const QString &path)
{
    return unreadableNameText() + QStringLiteral(": ") + path;
}

} // namespace PathEncoding
