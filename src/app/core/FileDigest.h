#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// Digests of files on disk.
class FileDigest {
public:
    // SHA-256 in lower-case hexadecimal, or none when the file cannot be read. Read in pieces with
    // a turn of the event loop between them, so a large download does not freeze the window.
    static QCoro::Task<std::optional<QString>> sha256(QString path);
};
