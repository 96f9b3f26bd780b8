#pragma once

#include "models/LogCategory.h"
#include "models/LogLevel.h"

#include <QSortFilterProxyModel>
#include <optional>

// The log list as the log screen filters it: by level, by category, and by a text found in the
// message, the file or the details (case ignored). Sits on a LogListModel, keeping its order.
class LogFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit LogFilterModel(QObject *parent = nullptr);

    void setLevel(std::optional<LogLevel> level);
    void setCategory(std::optional<LogCategory> category);
    void setQuery(const QString &query);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    std::optional<LogLevel> _level;
    std::optional<LogCategory> _category;
    QString _query;
};
