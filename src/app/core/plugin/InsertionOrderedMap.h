#pragma once

#include <QList>
#include <QString>
#include <utility>
#include <vector>

// A map from text keys that keeps the order in which keys were first inserted; a later value for
// a key replaces the earlier one in place. Meant for the handful of entries a screen lists.
template<typename V>
class InsertionOrderedMap {
public:
    bool contains(const QString &key) const { return find(key) != nullptr; }

    const V *find(const QString &key) const
    {
        for (const auto &entry : _entries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }

    void insert(const QString &key, V value)
    {
        for (auto &entry : _entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(key, std::move(value));
    }

    bool remove(const QString &key)
    {
        return std::erase_if(_entries, [&](const auto &entry) { return entry.first == key; }) > 0;
    }

    QList<V> values() const
    {
        QList<V> list;
        list.reserve(static_cast<qsizetype>(_entries.size()));
        for (const auto &entry : _entries)
            list << entry.second;
        return list;
    }

    int size() const { return static_cast<int>(_entries.size()); }

private:
    std::vector<std::pair<QString, V>> _entries;
};
