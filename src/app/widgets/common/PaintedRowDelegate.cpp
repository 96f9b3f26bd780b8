/*
 * Tracks the hovered row and part, and names each row whose drawing changes.
 */
#include "PaintedRowDelegate.h"

#include "ThemeColors.h"

PaintedRowDelegate::PaintedRowDelegate(QObject *parent) : QStyledItemDelegate(parent), _colors(&ThemeColors::light()) {}

void PaintedRowDelegate::setHover(const QModelIndex &index, int part)
{
    if (_hoverIndex == index && _hoverPart == part)
        return;
    const QModelIndex before = _hoverIndex;
    _hoverIndex = index;
    _hoverPart = part;
    // A move between rows signals both rows; a move between parts of one row signals it once.
    if (before.isValid() && before != index)
        emit hoverChanged(before);
    if (index.isValid())
        emit hoverChanged(index);
}
