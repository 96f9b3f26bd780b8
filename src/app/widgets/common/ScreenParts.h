#pragma once

#include <QString>

class QScrollArea;
class QWidget;

// Pieces the Edit and Download screens build the same way.
namespace ScreenParts {

// `content` in a frameless vertical scroll area over the window background.
QScrollArea *scrolled(QWidget *content, QWidget *parent);
// A 1 px line between parts; vertical when `vertical`.
QWidget *divider(bool vertical, QWidget *parent);

} // namespace ScreenParts
