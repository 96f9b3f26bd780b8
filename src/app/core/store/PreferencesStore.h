#pragma once

#include "core/VireltaException.h"

#include <QString>
#include <QStringList>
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

// Typed values (integers, booleans, texts) under text keys, kept as one JSON object in a file.
// Several processes share the file (the window and `virelta`, or two windows): a write changes
// only the keys it is given, on the file as it is at that moment, under a lock file beside it
// ("….lock"), and replaces the file atomically, so a crash never leaves half a file and no process
// undoes another's values. Keys this program does not know are kept as they are.
class PreferencesStore {
public:
    // Nesting deeper than this is no preferences file of ours; such a file is set aside like any
    // other unreadable one (writing it back would recurse once per level).
    static constexpr int kMaxDepth = 64;

    // The file "preferences.json" in the platform's configuration directory.
    PreferencesStore() = default;
    explicit PreferencesStore(QString filePath) : _filePath(std::move(filePath)) {}

    // Throws DirectoryException when the configuration directory cannot be created.
    QString filePath() const;

    // Replaces the values in memory by the file's. A missing file gives no values. A file that is
    // not a JSON object (or is nested beyond kMaxDepth) is reported on the console and moved aside
    // ("….corrupt-{time}"), and one that cannot be read is reported; either way the store starts
    // empty, and the next `save` writes a fresh file.
    void load();
    // Replaces the values in memory by the file's when it holds a readable JSON object, and tells
    // whether it did. Anything else leaves memory and the file alone: the file may be in the middle
    // of another program's edit.
    bool reload();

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

    // Writes the values in memory of `keys` into the file as it is now (a key without a value in
    // memory is removed from it), and those of `keysIfMissing` where the file has no such key;
    // every other key keeps what the file holds. An unreadable file is moved aside as by `load`,
    // and the write starts from the values in memory. Afterwards memory holds what was written.
    // Throws PreferencesStoreException.
    void save(const QStringList &keys, const QStringList &keysIfMissing = {});

private:
    const nlohmann::ordered_json *find(const QString &key) const;
    // The lock file every writer of `path` takes.
    static QString _lockPath(const QString &path);

    std::optional<QString> _filePath;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};
