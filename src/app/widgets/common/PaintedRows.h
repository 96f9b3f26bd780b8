#pragma once

class QListView;
class QObject;

// Lists whose rows a delegate paints as cards (files, tasks): no frame, no selection, rows of
// one height scrolled by pixels, hover tracked. `hoverWatcher` gets the viewport's events, to
// clear the delegate's hover when the pointer leaves.
namespace PaintedRows {

void setUp(QListView *view, QObject *hoverWatcher);

} // namespace PaintedRows
