#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

// The base of the lists of tasks the screens show (conversions, the queue, edits, downloads, the
// log). Rows are keyed by task identifier (an id -> row map, never a stored row), and follow the
// structural events every service with a task collection publishes:
//   taskAdded(std::shared_ptr<T>)     appended to the service's tasks()
//   taskAboutToBeRemoved(QString id)  the row goes
//   taskRemoved(QString id)           (nothing left to do for a list)
//   taskMoved(int from, int to)       the row at `from` ends at `to` (QList::move)
//   tasksChanged(QStringList ids)     the rows' data changed; one emission per loop turn
// A change of many rows is told as one dataChanged per run of adjacent rows.
//
// Subclasses (see TaskListModelOf) map their task type to the roles; the common ones are below,
// a subclass adds its own from FirstCustomRole on.
class TaskListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        StatusRole,      // the status member's name ("running")
        StatusTextRole,  // its Korean display name
        ProgressRole,    // 0..1
        EtaRole,         // time remaining in whole seconds, or none
        // A failed task's failure in the user's words, without the file's name the row shows
        // ("미디어 파일이 아닙니다"; FailureReason); subclasses give the task's own text for it.
        ErrorMessageRole,
        FileNameRole,    // what the row is named after (the input's file name); also Qt::DisplayRole
        InputPathRole,
        OutputPathRole,
        // What a running task is doing ("1/2 패스"), or a notice about how a finished one was
        // done; empty when there is nothing to say.
        StageRole,
        ErrorDetailRole,  // the failure's text as the task holds it (the tool's words)
        ErrorToolTipRole, // the failure naming what it concerns, then the tool's words
        FirstCustomRole = Qt::UserRole + 64,
    };

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Besides the roles above: Qt::AccessibleTextRole is the name, Qt::AccessibleDescriptionRole
    // the status in words, the percentage while it runs, the stage and a failure's reason.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // -1 for a task not listed.
    int rowOf(const QString &taskId) const;
    QString taskIdAt(int row) const;

protected:
    explicit TaskListModel(QObject *parent = nullptr);

    // The role's value for the row's task; `role` is never IdRole. Qt::DisplayRole arrives as
    // FileNameRole.
    virtual QVariant taskData(int row, int role) const = 0;
    // Names of the subclass's own roles.
    virtual QHash<int, QByteArray> customRoleNames() const { return {}; }

    // The rows hold the tasks type-erased; TaskListModelOf gives them back typed.
    const std::shared_ptr<void> &entryAt(int row) const { return _entries.at(row).task; }
    void resetEntries(const QList<QPair<QString, std::shared_ptr<void>>> &entries);
    // A task listed already is only marked changed.
    void appendEntry(const QString &taskId, std::shared_ptr<void> task);
    void removeEntry(const QString &taskId);
    // Positions out of range change nothing.
    void moveEntry(int from, int to);
    void changeEntries(const QStringList &taskIds);

private:
    struct Entry {
        QString taskId;
        std::shared_ptr<void> task;
    };
    void reindexFrom(int row);
    // The failure roles, made from the task's own text (ErrorMessageRole of taskData).
    QVariant failureData(int row, int role) const;
    QString accessibleDescription(int row) const;

    QList<Entry> _entries;
    QHash<QString, int> _rows;
};
