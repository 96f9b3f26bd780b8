#pragma once

#include "core/store/PreferencesStore.h"

#include <QString>
#include <optional>

// What the window remembers of its own layout between runs, such as the width the user dragged a
// panel to. It is kept in "window-layout.json" beside the preferences, not among the settings:
// nothing but the window reads it, and a file that cannot be read or written only costs the
// default size (the trouble is printed on the debug console).
class WindowLayoutStore {
public:
    // The file in the platform's configuration directory.
    WindowLayoutStore();
    explicit WindowLayoutStore(const QString &filePath);

    // A remembered size in pixels; none when never stored or not a number.
    std::optional<int> size(const QString &key) const;
    // Stores it at once.
    void setSize(const QString &key, int pixels);

private:
    void load();

    PreferencesStore _store;
};
