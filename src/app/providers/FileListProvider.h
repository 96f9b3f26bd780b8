#pragma once

#include "models/FileItem.h"
#include "models/SortOption.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

class FFprobeWrapper;
class MediaProbeCache;

// The state of the file list: the files the user chose, each probed for its media information,
// their selection, and how the list is sorted and searched. Notifies with `changed()` after
// every change.
//
// Probes run concurrently (as many at a time as the probe cache allows, one per core by
// default). A result is matched to its item by id when it arrives and applied to the entry found
// at that moment: results for removed items are dropped, and selection changes made meanwhile
// stay. Only the newest probe of an item counts, so a stale result never overwrites a newer one.
class FileListProvider : public QObject {
    Q_OBJECT
public:
    // Probes through a cache of its own over the shared probe.
    explicit FileListProvider(FFprobeWrapper &ffprobe, QObject *parent = nullptr);
    // Probes through a cache shared with others (the convert and edit services).
    explicit FileListProvider(MediaProbeCache &probeCache, QObject *parent = nullptr);
    ~FileListProvider() override;

    // Adds each path in the given order (items appear in that order at once, skipping paths
    // already listed and paths that name no file), probes them concurrently, and completes when
    // every probe has finished. A file whose name is not UTF-8 (Qt cannot open it through its
    // path) is listed with that as its error, not probed.
    QCoro::Task<> addFiles(QStringList paths);
    QCoro::Task<> addFile(QString path);
    // Probes the item with this id again (back to loading, error cleared); nothing without one.
    QCoro::Task<> refreshMediaInfo(QString id);

    void removeFile(const QString &id);
    void toggleSelection(const QString &id);
    // These apply to every item, also those the search hides.
    void selectAll();
    void deselectAll();
    void invertSelection();
    void removeSelectedFiles();
    void clearFiles();
    void setSortOption(SortOption option);
    void setSearchQuery(const QString &query);

    // Every item, in added order.
    QList<FileItem> files() const { return _items; }
    // What the list shows: the items whose file name contains the query (ignoring case), sorted.
    QList<FileItem> filteredFiles() const;
    QList<FileItem> selectedFiles() const;
    QStringList selectedFilePaths() const;
    int selectedCount() const;
    bool isAllSelected() const;
    int loadingCount() const;
    qint64 totalFileSize() const;
    std::chrono::microseconds totalDuration() const;
    SortOption sortOption() const { return _sortOption; }
    const QString &searchQuery() const { return _searchQuery; }

    MediaProbeCache &probeCache() const { return *_probeCache; }

    // The sort key order of two items under an option (true when `a` goes before `b`).
    static bool comesBefore(const FileItem &a, const FileItem &b, SortOption option);

signals:
    void changed();

private:
    int indexOf(const QString &id) const;
    QString newId() const;
    // Appends a loading item for the path unless it is listed already or names no file.
    std::optional<QString> appendItem(const QString &path);
    quint64 issueProbeTicket(const QString &id);
    QCoro::Task<> probeItem(QString id, QString path, quint64 ticket);
    void replaceAll(FileItem::Changes (*change)(const FileItem &));

    std::unique_ptr<MediaProbeCache> _ownCache;
    MediaProbeCache *_probeCache;
    QList<FileItem> _items;
    // The newest probe of each listed item: a result counts only while its ticket is current.
    QHash<QString, quint64> _probeTickets;
    quint64 _nextTicket = 1;
    SortOption _sortOption = SortOption::name;
    QString _searchQuery;
};
