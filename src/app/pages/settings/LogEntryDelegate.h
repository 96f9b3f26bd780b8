#pragma once

#include <QStyledItemDelegate>

// How one log record is drawn in the log screen: its level in the level's colour, the time and
// the category on the first line, the message under it, and the file it concerns (if any) last,
// cut in the middle when too long.
class LogEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The level's Korean name ("경고") and the category's ("네트워크"), from their member names.
    static QString levelText(const QString &level);
    static QString categoryText(const QString &category);
};
