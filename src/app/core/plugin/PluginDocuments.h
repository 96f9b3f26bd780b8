#pragma once

#include "models/InstalledPlugin.h"
#include "models/PluginManifest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The two documents the plugin manager reads: the registry's "plugins.json" and the
// installed-plugins file. Pure text in, records out, so they can be checked without a server.
namespace PluginDocuments {

struct Registry {
    // The manifests read, in order, up to the first fault.
    QList<PluginManifest> manifests;
    // Why the document could not be read whole; none when it was.
    std::optional<QString> error;
    // Entries left out because their identifier is not a valid one (PluginManifest::isValidId);
    // the rest of the document is read on.
    QStringList refusedIds;
};
Registry readRegistry(const QByteArray &text);

struct Installed {
    // The records read, in order, up to the first fault (a file cut short keeps what precedes it).
    QList<InstalledPlugin> records;
    // The whole text was an object whose "plugins" list was read without fault.
    bool complete = false;
    // The first record that could not be read, for the console.
    std::optional<QString> error;
};
Installed readInstalled(const QByteArray &text);
// The file's text for these records.
QByteArray installedText(const QList<InstalledPlugin> &records);

} // namespace PluginDocuments
