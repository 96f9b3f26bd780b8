#pragma once

#include "models/DateTime.h"
#include "models/PluginManifest.h"
#include "models/PluginStatus.h"

#include <nlohmann/json.hpp>
#include <optional>

// One installed plugin as the installed-plugins file records it. The manifest is the one that
// was current at installation; comparing it with the registry's tells whether an update exists.
struct InstalledPlugin {
    PluginManifest manifest;
    QString installPath;
    DateTime installedAt;
    std::optional<DateTime> lastUsedAt;
    PluginStatus status = PluginStatus::installed;
    std::optional<QString> errorMessage;

    // `manifest` is the one already read from the object's "manifest" key. Dates that do not
    // parse fall back (installed_at: now; last_used_at: absent); values of another kind throw
    // JsonTypeError, except "status", which falls back to `installed`.
    static InstalledPlugin fromJson(const nlohmann::ordered_json &json, PluginManifest manifest);
    // Reads the "manifest" key first; a record without it throws JsonTypeError.
    static InstalledPlugin fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;
};
