#pragma once

#include "models/LogEntry.h"
#include "services/LogService.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>

// The log store as a list, newest first: loaded once, then every record the service publishes is
// inserted at the top. At most `maxRows` rows are kept (the store's own limit by default); the
// oldest go first. A record already listed (published while the list was being loaded) is not
// listed twice. When the store is cleared the list empties. Filtering belongs to a proxy model on top of this one.
class LogListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TimestampRole, // QDateTime, local
        LevelRole,     // the member name ("warning")
        CategoryRole,  // the member name ("ytdlp")
        MessageRole,   // also Qt::DisplayRole
        DetailsRole,
        TaskIdRole,
        FilePathRole,
    };

    // Subscribes to the service's stream first, then loads, so no record published in between is
    // missed.
    explicit LogListModel(LogService *service, int maxRows = LogService::kMaxRecords, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const LogEntry &entryAt(int row) const { return _entries.at(row); }
    int maxRows() const { return _maxRows; }

private:
    void onLog(const LogEntry &entry);
    void onCleared();
    void dropBeyondCap();

    QList<LogEntry> _entries;
    QSet<QString> _ids;
    int _maxRows;
};
