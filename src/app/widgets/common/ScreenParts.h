#pragma once

#include <QString>

class QAbstractButton;
class QScrollArea;
class QWidget;

// Pieces the screens build the same way.
namespace ScreenParts {

// `content` in a frameless vertical scroll area over the window background.
QScrollArea *scrolled(QWidget *content, QWidget *parent);
// A 1 px line between parts; vertical when `vertical`.
QWidget *divider(bool vertical, QWidget *parent);

// Ctrl+Return (and Ctrl+Enter) on `screen`, while it is shown, presses `button` when it is
// enabled and shown: the screen's main action from anywhere in the window.
void primaryShortcut(QWidget *screen, QAbstractButton *button);
// "{text} (Ctrl+Return)": the tool tip of a screen's main action.
QString withPrimaryShortcut(const QString &text);

} // namespace ScreenParts
