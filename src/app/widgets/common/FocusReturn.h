#pragma once

class QWidget;

// Gives keyboard focus back once a dialog or pop-up menu closes: to the widget that had it when
// the dialog opened, or, when that one can no longer take it (it went, or hid itself because of
// what the dialog did, like "모두 제거" once the list is empty), to `fallback`, else to the next
// widget of the window's focus chain. Call it just before opening.
namespace FocusReturn {

void after(QWidget *dialog, QWidget *fallback = nullptr);

} // namespace FocusReturn
