#pragma once

#include <QString>
#include <array>
#include <optional>

// State of a plugin record. Records written by the plugin manager always carry `installed`; the
// other members exist for records read from the installed-plugins file.
enum class PluginStatus { notInstalled, downloading, installing, installed, updateAvailable, error };

inline constexpr std::array<PluginStatus, 6> kPluginStatuses{
    PluginStatus::notInstalled, PluginStatus::downloading, PluginStatus::installing,
    PluginStatus::installed,    PluginStatus::updateAvailable, PluginStatus::error};

// The member name, as written in JSON ("installed").
QString pluginStatusName(PluginStatus status);
// "PluginStatus.installed"
QString toString(PluginStatus status);
// The member whose name equals the text exactly; absent text or no match gives `installed`.
PluginStatus parsePluginStatus(const std::optional<QString> &name);
