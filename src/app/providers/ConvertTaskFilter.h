#pragma once

#include <QSortFilterProxyModel>

class ConvertProvider;

// The Convert screen's view of the one list of conversions: the rows of a list over the queue
// (QueueTaskListModel) whose task this screen started, in the order the screen started them.
class ConvertTaskFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ConvertTaskFilter(ConvertProvider &provider, QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    int _orderOf(const QModelIndex &index) const;

    ConvertProvider &_provider;
};
