/*
 * Resolves a tool's download source in the user's sources file first, then in the platform file
 * shipped as a Qt resource. sourceFor drives this through userFilePath, readFile and parse, and
 * every read, parse or lookup failure surfaces as a PlainException.
 */
#include "services/ToolSourceCatalog.h"

#include "core/VireltaException.h"
#include "core/process/PlatformPaths.h"

#include <QFile>
#include <QSysInfo>

QString ToolSourceCatalog::platformName()
{
#ifdef Q_OS_MACOS
    return QStringLiteral("macos");
#else
    const QString cpu = QSysInfo::currentCpuArchitecture();
    // Any architecture other than arm64 on a non-macOS build gets the plain linux file, e.g.
    // x86_64 gives "linux".
    return cpu == QLatin1String("arm64") ? QStringLiteral("linux-arm64") : QStringLiteral("linux");
#endif
}

QString ToolSourceCatalog::userFilePath()
{
    // An unset or empty variable falls through to the configuration directory.
    const QString chosen = qEnvironmentVariable(kOverrideVariable);
    if (!chosen.isEmpty())
        return chosen;
    try {
        return PlatformPaths::getConfigDirectory() + QStringLiteral("/tool-sources.json");
    } catch (const DirectoryException &) {
        // No configuration directory means no user file.
        return QString();
    }
}

nlohmann::json ToolSourceCatalog::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlainException(QStringLiteral("Cannot read tool sources file %1: %2").arg(path, file.errorString()));
    return parse(file.readAll(), path);
}

nlohmann::json ToolSourceCatalog::parse(const QByteArray &text, const QString &path)
{
    // With exceptions turned off, malformed text yields a discarded value; it is rejected together
    // with valid JSON that is not an object, such as an array.
    nlohmann::json document = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw PlainException(QStringLiteral("Tool sources file %1 is not a JSON object").arg(path));
    return document;
}

ToolSource ToolSourceCatalog::sourceFor(const QString &tool)
{
    const std::string key = tool.toStdString();
    // A variable that names a file makes that file required; the default location is optional.
    const QString userFile = userFilePath();
    // A named file that is missing reaches readFile and throws, while a missing default file is
    // skipped.
    const bool chosen = !qEnvironmentVariable(kOverrideVariable).isEmpty();
    // A user file that lacks the tool falls through to the shipped file, so overrides apply entry
    // by entry.
    if (!userFile.isEmpty() && (chosen || QFile::exists(userFile))) {
        const nlohmann::json user = readFile(userFile);
        if (user.contains(key))
            return ToolSource::fromJson(tool, user.at(key));
    }
    const nlohmann::json shipped = readFile(QStringLiteral(":/tool-sources/") + platformName() + QStringLiteral(".json"));
    if (!shipped.contains(key))
        throw PlainException(QStringLiteral("No download source is configured for %1").arg(tool));
    return ToolSource::fromJson(tool, shipped.at(key));
}
