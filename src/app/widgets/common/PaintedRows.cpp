/*
 * Applies the painted-row settings to a list view in one call.
 */
#include "widgets/common/PaintedRows.h"

#include "widgets/common/ThemeMetrics.h"

#include <QListView>
#include <QScrollBar>

namespace PaintedRows {

void setUp(QListView *view, QObject *hoverWatcher)
{
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setUniformItemSizes(true);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With pixel scrolling, each step moves twice the large spacing.
    view->verticalScrollBar()->setSingleStep(ThemeMetrics::spacingL * 2);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking sends pointer moves with no button held, which hover needs.
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(hoverWatcher);
}

} // namespace PaintedRows
