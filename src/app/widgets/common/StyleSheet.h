#pragma once

#include <QString>

struct ThemeColors;

// The one application style sheet, written from the colours and metrics of the theme. It styles
// Qt's own widgets (buttons, fields, lists, sliders, menus, progress bars) and the frames of the
// common pieces; the painted pieces (chips, segmented rows, tool-bar buttons, switches) draw
// themselves from the palette.
//
// Properties screens may set on Qt widgets:
//   QPushButton  primary=true (accent fill), tone="danger" (error fill), flat=true (text button)
//   QLabel       role="muted" | "small" | "section" | "title" | "number" | "error" | "success"
//   QWidget      surface="window" | "surface" | "sidebar" (background of a plain container)
class StyleSheet {
public:
    static QString build(const ThemeColors &colors);
};
