#pragma once

#include <QString>

class QPushButton;
class QScrollArea;
class QWidget;

// Pieces the Edit and Download screens build the same way.
namespace ScreenParts {

// A large button with a 16 px icon: the accent-filled main action when `primary`, else secondary.
QPushButton *largeButton(const QString &iconName, const QString &text, bool primary, QWidget *parent);
// `content` in a frameless vertical scroll area over the window background.
QScrollArea *scrolled(QWidget *content, QWidget *parent);
// A 1 px line between parts; vertical when `vertical`.
QWidget *divider(bool vertical, QWidget *parent);

} // namespace ScreenParts
