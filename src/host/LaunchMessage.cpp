/*
 * Turns a launch's arguments into absolute paths, writes them as one line of JSON, and reads such
 * a line back. decode accepts what encode writes once the line feed is removed, and refuses
 * anything else of a different shape or version.
 */
#include "LaunchMessage.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace LaunchMessage {

QStringList absolutePaths(const QStringList &arguments, const QString &workingDirectory)
{
    const QDir base(workingDirectory);
    QStringList paths;
    paths.reserve(arguments.size());
    for (const QString &argument : arguments) {
        // An empty argument names no file, so it is dropped instead of being resolved against the
        // folder.
        if (argument.isEmpty())
            continue;
        // A relative argument is joined to the working folder and then cleaned, e.g. "../b.mp4"
        // from "/home/u/x" gives "/home/u/b.mp4".
        paths.append(QDir::cleanPath(base.absoluteFilePath(argument)));
    }
    return paths;
}

QByteArray encode(const QStringList &paths)
{
    QJsonObject message;
    message.insert(QStringLiteral("version"), kVersion);
    message.insert(QStringLiteral("paths"), QJsonArray::fromStringList(paths));
    // Compact JSON escapes a line feed inside a name, so the message stays one line.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QStringList> decode(const QByteArray &line)
{
    // The size is checked before parsing, so an oversized line costs no JSON work.
    if (line.size() > kMaxBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject message = document.object();
    // A missing or non-numeric version reads as -1, which never equals kVersion.
    if (message.value(QStringLiteral("version")).toInt(-1) != kVersion)
        return std::nullopt;
    const QJsonValue list = message.value(QStringLiteral("paths"));
    if (!list.isArray())
        return std::nullopt;
    QStringList paths;
    for (const QJsonValue &value : list.toArray()) {
        // One bad entry refuses the whole message rather than only dropping that path, e.g. ["/a",
        // "b"] gives nothing.
        if (!value.isString() || !QDir::isAbsolutePath(value.toString()))
            return std::nullopt;
        paths.append(value.toString());
    }
    return paths;
}

} // namespace LaunchMessage
