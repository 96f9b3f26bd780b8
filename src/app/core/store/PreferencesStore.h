#pragma once

#include "core/VireltaException.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A failed write of the preferences file.
class PreferencesStoreException : public VireltaException {
public:
    PreferencesStoreException(QString message, QString detail)
        : VireltaException(QStringLiteral("PreferencesStoreException"), std::move(message), std::move(detail))
    {
    }
};

// Typed values (integers, booleans, texts) under text keys, kept as one JSON object in a file. The
// file is read whole by `load` and replaced whole and atomically by `save`, so a crash never
// leaves half a file. Keys this program does not know are kept as they are.
class PreferencesStore {
public:
    // The file "preferences.json" in the platform's configuration directory.
    PreferencesStore() = default;
    explicit PreferencesStore(QString filePath) : _filePath(std::move(filePath)) {}

    // Throws DirectoryException when the configuration directory cannot be created.
    QString filePath() const;

    // Replaces the values in memory by the file's. A missing file gives no values. A file that is
    // not a JSON object is reported on the console and moved aside ("….corrupt-{time}"), and one
    // that cannot be read is reported; either way the store starts empty, and the next `save`
    // writes a fresh file.
    void load();

    // A value of another kind than asked for reads as absent.
    std::optional<qint64> integer(const QString &key) const;
    std::optional<bool> boolean(const QString &key) const;
    std::optional<QString> text(const QString &key) const;
    bool contains(const QString &key) const;

    // Change the values in memory; `save` writes them.
    void setInteger(const QString &key, qint64 value);
    void setBoolean(const QString &key, bool value);
    void setText(const QString &key, const QString &value);
    void remove(const QString &key);

    // Replaces the file with every value in memory. Throws PreferencesStoreException.
    void save() const;

private:
    const nlohmann::ordered_json *find(const QString &key) const;

    std::optional<QString> _filePath;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};
