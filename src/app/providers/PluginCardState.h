#pragma once

#include "models/PluginProgress.h"

#include <QString>
#include <optional>

// What one plugin's card shows besides its manifest, as the Plugin screen's state holder sees it.
struct PluginCardState {
    bool installed = false;
    bool hasUpdate = false;
    // The latest step of an operation under way (below 1.0).
    std::optional<PluginProgress> progress;
    // The operation under way can be stopped (an installation or update not yet asked to stop).
    bool cancellable = false;
    // Why the last operation on the plugin failed, a short sentence; it can be run again.
    std::optional<QString> failure;
};
