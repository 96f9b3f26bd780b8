#pragma once

#include "PaintedRowDelegate.h"

#include <QPersistentModelIndex>

struct ThemeColors;

// How one row of the file list is drawn and clicked. Rows are painted, not made of widgets, so a
// list of thousands of files costs a few bytes a row and scrolls smoothly. A row is a card: a check
// box, a 64×48 tile with the kind of file, the name in bold (cut in the middle), below it the
// probe's state ("분석 중..." with a turning arc, or the media line), and at the right "다시 분석"
// (when there is no media information or the probe failed) and "제거". A failed probe makes the
// row taller: its reason in the user's words takes a line of its own under the card's top, and
// hovering the row shows it in full with the probe's own text. A click on the row outside these
// does nothing. Works over FileListModel's roles.
class FileListItem : public PaintedRowDelegate {
    Q_OBJECT
public:
    enum class Part { none, checkBox, refresh, remove };

    explicit FileListItem(QObject *parent = nullptr);

    // Where a part of the row lies, for a row drawn in `rowRect`.
    static QRect partRect(Part part, const QRect &rowRect);
    // Where a failed row's reason is written, after its error mark, for a row drawn in `rowRect`.
    static QRect failureTextRect(const QRect &rowRect);
    // The part under `position`; `refresh` only where the row shows that button.
    static Part partAt(const QModelIndex &index, const QRect &rowRect, const QPoint &position);
    // What the line under the name says (for a failed probe, its reason in the user's words; ""
    // when it shows nothing).
    static QString detailText(const QModelIndex &index);
    // Whether the row offers "다시 분석".
    static bool showsRefresh(const QModelIndex &index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void selectToggled(const QString &id);
    void removeRequested(const QString &id);
    void refreshRequested(const QString &id);

private:
    QPersistentModelIndex _pressIndex;
    Part _pressPart = Part::none;
};
