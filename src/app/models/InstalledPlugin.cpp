/*
 * Reads and writes an installed-plugin record with StrictJson. The one-argument fromJson reads the
 * nested manifest and hands it to the two-argument one, which fills the other fields. toJson
 * writes every key, with null for absent optional values.
 */
#include "models/InstalledPlugin.h"

#include "models/JsonTypeError.h"
#include "models/StrictJson.h"

using Json = nlohmann::ordered_json;

InstalledPlugin InstalledPlugin::fromJson(const Json &json, PluginManifest manifest)
{
    StrictJson::object(json, QStringLiteral("An installed plugin record"));
    InstalledPlugin record;
    record.manifest = std::move(manifest);
    record.installPath = StrictJson::text(json, "install_path", QString());
    const std::optional<QString> installedAt = StrictJson::optionalText(json, "installed_at");
    // An absent or unparsable installed_at becomes the current time; both dates are converted to
    // local time.
    record.installedAt = (installedAt ? DateTime::parse(*installedAt) : std::nullopt).value_or(DateTime::now()).toLocal();
    if (const std::optional<QString> lastUsedAt = StrictJson::optionalText(json, "last_used_at"))
        if (const auto parsed = DateTime::parse(*lastUsedAt))
            record.lastUsedAt = parsed->toLocal();
    const Json *status = StrictJson::field(json, "status");
    // A status that is not text is passed as nullopt instead of throwing, so parsePluginStatus
    // chooses the fallback.
    record.status = parsePluginStatus(status && status->is_string() ? std::optional(StrictJson::fromJsonText(*status))
                                                                     : std::nullopt);
    record.errorMessage = StrictJson::optionalText(json, "error_message");
    return record;
}

InstalledPlugin InstalledPlugin::fromJson(const Json &json)
{
    StrictJson::object(json, QStringLiteral("An installed plugin record"));
    const Json *manifest = StrictJson::field(json, "manifest");
    // When field finds no manifest, the record is rejected before any other key is read.
    if (!manifest)
        throw JsonTypeError(QStringLiteral("An installed plugin record needs its \"manifest\""));
    return fromJson(json, PluginManifest::fromJson(*manifest));
}

Json InstalledPlugin::toJson() const
{
    Json json = Json::object();
    json["manifest"] = manifest.toJson();
    json["install_path"] = StrictJson::toJsonText(installPath);
    json["installed_at"] = StrictJson::toJsonText(installedAt.toIso8601());
    // last_used_at is always written, as null when unset, so the set of keys stays the same.
    json["last_used_at"] = lastUsedAt ? Json(StrictJson::toJsonText(lastUsedAt->toIso8601())) : Json(nullptr);
    json["status"] = StrictJson::toJsonText(pluginStatusName(status));
    json["error_message"] = StrictJson::nullable(errorMessage);
    return json;
}
