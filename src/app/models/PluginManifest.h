#pragma once

#include "models/PluginCategory.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

// The description of one installable plugin, as the registry publishes it. A value type: the
// registry and the installed-plugins file are read into it and written from it.
struct PluginManifest {
    QString id;
    QString name;
    QString version = QStringLiteral("1.0.0");
    QString description;
    PluginCategory category = PluginCategory::other;
    // Path of the plugin's program, relative to its install directory.
    QString executable;
    QStringList supportedPlatforms;
    std::optional<QString> author;
    std::optional<QString> homepage;
    std::optional<QString> license;
    // Without it the plugin manager derives the archive address from the registry's.
    std::optional<QString> downloadUrl;
    qint64 downloadSize = 0;
    qint64 installedSize = 0;
    QStringList dependencies;
    // Carried, never compared.
    std::optional<QString> minAppVersion;
    std::optional<QString> iconAsset;
    QStringList screenshots;
    QStringList features;
    std::optional<QString> changelog;
    // SHA-256 of the archive, 64 lower-case hexadecimal digits; when present the archive must match.
    std::optional<QString> sha256;

    // Missing or null keys take their defaults; a value of another kind throws JsonTypeError.
    static PluginManifest fromJson(const nlohmann::ordered_json &json);
    // All twenty keys in a fixed order, null for absent texts.
    nlohmann::ordered_json toJson() const;

    // The platform name manifests use for this build: "macos", "windows" or "linux".
    static QString currentPlatform();
    bool isCurrentPlatformSupported() const;

    // An identifier names the plugin's folder in the plugin directory, so it is one plain
    // lower-case name: `[a-z0-9][a-z0-9_-]{0,63}`. No dot, so it never meets the manager's own
    // files ("installed.json") or another plugin's folder; no leading dot, which the manager's
    // staging folders use.
    static bool isValidId(const QString &id);

    QString downloadSizeString() const { return _formatSize(downloadSize); }
    QString installedSizeString() const { return _formatSize(installedSize); }

    // The two plugins offered when the registry cannot be read.
    static QList<PluginManifest> builtInPlugins();

    // "PluginManifest({id} v{version})"
    QString toString() const;

    // The same plugin in the same version; the other fields do not take part.
    bool operator==(const PluginManifest &other) const { return id == other.id && version == other.version; }

private:
    // 1,024-based units: " B", " KB" (no decimals), " MB" and " GB" (one decimal).
    static QString _formatSize(qint64 bytes);
};

size_t qHash(const PluginManifest &manifest, size_t seed = 0) noexcept;
