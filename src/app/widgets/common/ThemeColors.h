#pragma once

#include <QColor>
#include <QPalette>

// The colours of one appearance (light or dark). Painted widgets find theirs from their own
// palette with `forPalette`, so they follow a live theme switch without any global state.
struct ThemeColors {
    enum class Role { window, surface, sidebar, border, text, muted, accent, accentFaint, onAccent, success, warning, error, neutral };

    bool isDark = false;
    QColor window;
    QColor surface;
    QColor sidebar;
    QColor border;
    QColor text;
    QColor muted;
    QColor accent;
    QColor accentFaint;
    QColor onAccent;
    QColor success;
    QColor warning;
    QColor error;
    QColor neutral;
    // Translucent layers painted over a control while the pointer is over it or presses it.
    QColor hoverOverlay;
    QColor pressedOverlay;

    QColor color(Role role) const;
    // Text and icons of a control that cannot be used.
    QColor disabledText() const { return withAlpha(muted, 0.7); }

    // The Qt palette of this appearance (Fusion reads it for everything the style sheet leaves).
    QPalette toPalette() const;

    static const ThemeColors &light();
    static const ThemeColors &dark();
    // The light or dark colours, by the lightness of the palette's window colour.
    static const ThemeColors &forPalette(const QPalette &palette);

    static QColor withAlpha(QColor color, qreal alpha);
    // A translucent colour laid over an opaque one, as one opaque colour (Qt palettes and the
    // style sheet's selection colours look wrong when they are translucent).
    static QColor over(const QColor &base, const QColor &layer);
};
