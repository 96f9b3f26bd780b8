/*
 * Keeps the added files in added order, probes each one in the background and answers the file
 * list's questions about them. addFiles appends each new regular file and starts a probe coroutine
 * for it. A probe's answer is written back only while the item still exists and its ticket in
 * _probeTickets is still the one issued last for that id, so a refresh or removal overtakes older
 * probes. Every change emits changed(); filtering and sorting happen only when read, in
 * filteredFiles. Probes go through a MediaProbeCache, owned here when the provider is built from
 * an FFprobeWrapper and borrowed otherwise.
 */
#include "providers/FileListProvider.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/PathEncoding.h"
#include "core/ffmpeg/MediaProbeCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <vector>

// _probeCache points at the cache owned through _ownCache, so the cache lives as long as this
// provider.
FileListProvider::FileListProvider(FFprobeWrapper &ffprobe, QObject *parent)
    : QObject(parent), _ownCache(std::make_unique<MediaProbeCache>(ffprobe)), _probeCache(_ownCache.get())
{
}

// Only a raw pointer to the borrowed cache is kept, so the caller must keep it alive as long as
// this provider.
FileListProvider::FileListProvider(MediaProbeCache &probeCache, QObject *parent)
    : QObject(parent), _probeCache(&probeCache)
{
}

FileListProvider::~FileListProvider() = default;

int FileListProvider::indexOf(const QString &id) const
{
    for (int i = 0; i < _items.size(); ++i) {
        if (_items[i].id == id)
            return i;
    }
    return -1;
}

// With the time at 1000 ms and three items the id is "10003"; if that is taken, "10013" is tried
// next.
QString FileListProvider::newId() const
{
    // The time in milliseconds followed by the number of items before this one. Within one
    // millisecond a removal can make that text repeat, and two items with one id could not be told
    // apart (removing one would remove both), so the time moves on until the id is free.
    qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const QString count = QString::number(_items.size());
    QString id = QString::number(ms) + count;
    while (indexOf(id) >= 0)
        id = QString::number(++ms) + count;
    return id;
}

std::optional<QString> FileListProvider::appendItem(const QString &path)
{
    // A path already listed gives no item and no probe; paths are compared as text, so two
    // spellings of one file are both listed.
    for (const FileItem &item : std::as_const(_items)) {
        if (item.path == path)
            return std::nullopt;
    }
    // Only regular files: a folder cannot be probed, and a pipe or device would hold the probe. A
    // file whose name is not UTF-8 is listed all the same, to be told why it cannot be used.
    if (!QFileInfo(path).isFile() && !PathEncoding::namesUnreadableFile(path))
        return std::nullopt;
    FileItem item;
    item.id = newId();
    item.path = path;
    _items.append(item);
    emit changed();
    return item.id;
}

quint64 FileListProvider::issueProbeTicket(const QString &id)
{
    // Tickets only rise, so the ticket stored last for an id is always the one of its newest
    // probe.
    const quint64 ticket = _nextTicket++;
    _probeTickets.insert(id, ticket);
    return ticket;
}

QCoro::Task<> FileListProvider::addFiles(QStringList paths)
{
    std::vector<QCoro::Task<>> probes;
    for (const QString &path : std::as_const(paths)) {
        const std::optional<QString> id = appendItem(path);
        if (!id)
            continue;
        QCoro::Task<> probe = probeItem(*id, path, issueProbeTicket(*id));
        probes.push_back(std::move(probe));
    }
    // The probes already run side by side; this only waits for the last of them.
    for (QCoro::Task<> &probe : probes)
        co_await probe;
}

QCoro::Task<> FileListProvider::addFile(QString path)
{
    QStringList paths;
    paths << path;
    co_await addFiles(std::move(paths));
}

QCoro::Task<> FileListProvider::refreshMediaInfo(QString id)
{
    const int index = indexOf(id);
    if (index < 0)
        co_return;
    // Marks the item loading at once; the new ticket makes any earlier probe still running for
    // this id drop its answer.
    _items[index] = _items[index].copyWith({.isLoading = true});
    const QString path = _items[index].path;
    emit changed();
    co_await probeItem(id, path, issueProbeTicket(id));
}

QCoro::Task<> FileListProvider::probeItem(QString id, QString path, quint64 ticket)
{
    // The provider can be destroyed while the probe waits; nothing below touches members unless
    // self still exists.
    QPointer<FileListProvider> self(this);
    std::optional<MediaInfo> info;
    QString failure;
    if (PathEncoding::namesUnreadableFile(path)) {
        failure = PathEncoding::unreadableNameText();
    } else {
        try {
            info = co_await _probeCache->probe(path);
        } catch (...) {
            failure = ExceptionText::of(std::current_exception());
        }
    }
    if (!self)
        co_return;
    const int index = indexOf(id);
    // Dropped when the item was removed meanwhile or a newer probe was issued for it.
    if (index < 0 || _probeTickets.value(id) != ticket) {
        Diagnostics::print("FileListProvider.probeItem", QStringLiteral("Result dropped for: ") + path);
        co_return;
    }
    _probeTickets.remove(id);
    if (info)
        _items[index] = _items[index].copyWith({.mediaInfo = std::move(info), .isLoading = false});
    else
        _items[index] = _items[index].copyWith({.isLoading = false, .error = failure});
    emit changed();
}

void FileListProvider::removeFile(const QString &id)
{
    // The ticket goes too, so a probe still running for the removed id finds no ticket of its own.
    const qsizetype removed = _items.removeIf([&](const FileItem &item) { return item.id == id; });
    _probeTickets.remove(id);
    if (removed > 0)
        emit changed();
}

void FileListProvider::toggleSelection(const QString &id)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    _items[index] = _items[index].copyWith({.isSelected = !_items[index].isSelected});
    emit changed();
}

// A plain function pointer, so only capture-less lambdas fit; an empty list emits nothing.
void FileListProvider::replaceAll(FileItem::Changes (*change)(const FileItem &))
{
    if (_items.isEmpty())
        return;
    for (FileItem &item : _items)
        item = item.copyWith(change(item));
    emit changed();
}

void FileListProvider::selectAll()
{
    replaceAll([](const FileItem &) { return FileItem::Changes{.isSelected = true}; });
}

void FileListProvider::deselectAll()
{
    replaceAll([](const FileItem &) { return FileItem::Changes{.isSelected = false}; });
}

void FileListProvider::invertSelection()
{
    replaceAll([](const FileItem &item) { return FileItem::Changes{.isSelected = !item.isSelected}; });
}

void FileListProvider::removeSelectedFiles()
{
    QList<FileItem> kept;
    for (const FileItem &item : std::as_const(_items)) {
        if (item.isSelected)
            _probeTickets.remove(item.id);
        else
            kept.append(item);
    }
    // When nothing was selected nothing changes and no signal is emitted.
    if (kept.size() == _items.size())
        return;
    _items = kept;
    emit changed();
}

void FileListProvider::clearFiles()
{
    if (_items.isEmpty())
        return;
    _items.clear();
    _probeTickets.clear();
    emit changed();
}

void FileListProvider::setSortOption(SortOption option)
{
    if (option == _sortOption)
        return;
    _sortOption = option;
    emit changed();
}

void FileListProvider::setSearchQuery(const QString &query)
{
    if (query == _searchQuery)
        return;
    _searchQuery = query;
    emit changed();
}

// Descending swaps the arguments instead of negating the result, so equal keys compare false both
// ways, as stable_sort requires.
bool FileListProvider::comesBefore(const FileItem &a, const FileItem &b, SortOption option)
{
    const bool descending = isDescending(option);
    const auto ordered = [descending](const auto &x, const auto &y) { return descending ? y < x : x < y; };
    switch (option) {
    case SortOption::name:
    case SortOption::nameDesc:
        return ordered(a.fileName().toLower(), b.fileName().toLower());
    case SortOption::date:
    case SortOption::dateDesc: {
        const auto created = [](const FileItem &item) {
            // creation_time is compared as text, not parsed; an item without media information or
            // that tag sorts as an empty string.
            return item.mediaInfo ? item.mediaInfo->metadata.value(QStringLiteral("creation_time")) : QString();
        };
        return ordered(created(a), created(b));
    }
    case SortOption::size:
    case SortOption::sizeDesc: {
        // Items not probed yet, or that failed, count as size 0 and so as the smallest.
        const auto size = [](const FileItem &item) { return item.mediaInfo ? item.mediaInfo->fileSize : 0; };
        return ordered(size(a), size(b));
    }
    case SortOption::duration:
    case SortOption::durationDesc: {
        const auto ms = [](const FileItem &item) {
            return item.mediaInfo
                       ? std::chrono::duration_cast<std::chrono::milliseconds>(item.mediaInfo->duration).count()
                       : 0;
        };
        return ordered(ms(a), ms(b));
    }
    }
    // Reached only for a value outside the listed options.
    return false;
}

QList<FileItem> FileListProvider::filteredFiles() const
{
    QList<FileItem> shown;
    // The query matches anywhere in the file name, ignoring case; an empty query shows every item.
    const QString query = _searchQuery.toLower();
    for (const FileItem &item : _items) {
        if (query.isEmpty() || item.fileName().toLower().contains(query))
            shown.append(item);
    }
    // Equal keys keep the added order, so rows do not jump about while probes finish.
    const SortOption option = _sortOption;
    std::stable_sort(shown.begin(), shown.end(),
                     [option](const FileItem &a, const FileItem &b) { return comesBefore(a, b, option); });
    return shown;
}

QList<FileItem> FileListProvider::selectedFiles() const
{
    QList<FileItem> selected;
    for (const FileItem &item : _items) {
        if (item.isSelected)
            selected.append(item);
    }
    return selected;
}

QStringList FileListProvider::selectedFilePaths() const
{
    QStringList paths;
    for (const FileItem &item : _items) {
        if (item.isSelected)
            paths << item.path;
    }
    return paths;
}

int FileListProvider::selectedCount() const
{
    return std::count_if(_items.begin(), _items.end(), [](const FileItem &item) { return item.isSelected; });
}

bool FileListProvider::isAllSelected() const
{
    // An empty list never counts as all selected.
    return !_items.isEmpty() && selectedCount() == _items.size();
}

int FileListProvider::loadingCount() const
{
    return std::count_if(_items.begin(), _items.end(), [](const FileItem &item) { return item.isLoading; });
}

qint64 FileListProvider::totalFileSize() const
{
    qint64 total = 0;
    // Items without media information add nothing, so the total grows as probes finish.
    for (const FileItem &item : _items)
        total += item.mediaInfo ? item.mediaInfo->fileSize : 0;
    return total;
}

std::chrono::microseconds FileListProvider::totalDuration() const
{
    std::chrono::microseconds total{0};
    for (const FileItem &item : _items)
        total += item.mediaInfo ? item.mediaInfo->duration : std::chrono::microseconds{0};
    return total;
}
