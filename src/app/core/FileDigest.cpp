/*
 * Computes a file's SHA-256 in 4 MiB reads and yields to the event loop between reads. A file that
 * cannot be opened or read gives no digest.
 */
#include "core/FileDigest.h"

#include <QCoroTimer>
#include <QCryptographicHash>
#include <QFile>

QCoro::Task<std::optional<QString>> FileDigest::sha256(QString path)
{
    constexpr qint64 kPiece = 4 * 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (true) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty())
            break;
        hash.addData(piece);
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    // read also returns an empty piece on error, so the loop cannot tell a failure from the end of
    // the file; this check does.
    if (file.error() != QFileDevice::NoError)
        co_return std::nullopt;
    co_return QString::fromLatin1(hash.result().toHex());
}
