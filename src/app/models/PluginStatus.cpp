/*
 * Converts PluginStatus members to and from the names stored in plugin records; parsing compares
 * the text with pluginStatusName for each member of kPluginStatuses in turn.
 */
#include "models/PluginStatus.h"

QString pluginStatusName(PluginStatus status)
{
    switch (status) {
    case PluginStatus::notInstalled: return QStringLiteral("notInstalled");
    case PluginStatus::downloading: return QStringLiteral("downloading");
    case PluginStatus::installing: return QStringLiteral("installing");
    case PluginStatus::installed: return QStringLiteral("installed");
    case PluginStatus::updateAvailable: return QStringLiteral("updateAvailable");
    case PluginStatus::error: return QStringLiteral("error");
    }
    return {};
}

QString toString(PluginStatus status)
{
    return QStringLiteral("PluginStatus.") + pluginStatusName(status);
}

PluginStatus parsePluginStatus(const std::optional<QString> &name)
{
    // A record without a status, or with an unknown one, is read as installed rather than
    // rejected.
    if (!name)
        return PluginStatus::installed;
    for (const PluginStatus status : kPluginStatuses) {
        if (pluginStatusName(status) == *name)
            return status;
    }
    return PluginStatus::installed;
}
