/*
 * Defines the two fixed colour sets, light and dark, and turns a set into a QPalette. Each set is
 * built on first use into a function-local static and handed out by reference. Derived colours
 * such as the faint accent and the hover and pressed overlays are base colours with an alpha, and
 * `over` flattens such a layer onto an opaque base where an opaque colour is required.
 * `forPalette` picks a set from a palette's window lightness.
 */
#include "widgets/common/ThemeColors.h"

namespace {

ThemeColors makeLight()
{
    ThemeColors c;
    c.isDark = false;
    c.window = QColor(0xF5F6F8);
    c.surface = QColor(0xFFFFFF);
    c.sidebar = QColor(0xEEF0F3);
    c.border = QColor(0xDDE1E6);
    c.text = QColor(0x1F2328);
    c.muted = QColor(0x6B7280);
    c.accent = QColor(0x2F6FEB);
    // Derived from the accent rather than written out, so the tint changes with it; the dark set
    // uses stronger alphas (0.18 here, 0.07 and 0.13 for the overlays).
    c.accentFaint = ThemeColors::withAlpha(c.accent, 0.10);
    c.onAccent = QColor(0xFFFFFF);
    c.success = QColor(0x1F9D55);
    c.warning = QColor(0xD97706);
    c.error = QColor(0xD93025);
    c.neutral = QColor(0x9CA3AF);
    c.hoverOverlay = ThemeColors::withAlpha(c.text, 0.05);
    c.pressedOverlay = ThemeColors::withAlpha(c.text, 0.10);
    return c;
}

ThemeColors makeDark()
{
    ThemeColors c;
    c.isDark = true;
    c.window = QColor(0x1B1D21);
    c.surface = QColor(0x24272C);
    c.sidebar = QColor(0x202328);
    c.border = QColor(0x353A41);
    c.text = QColor(0xE6E8EB);
    c.muted = QColor(0x9AA1AB);
    c.accent = QColor(0x5B8DEF);
    c.accentFaint = ThemeColors::withAlpha(c.accent, 0.18);
    c.onAccent = QColor(0xFFFFFF);
    c.success = QColor(0x3FB871);
    c.warning = QColor(0xF0A33A);
    c.error = QColor(0xF26B5E);
    c.neutral = QColor(0x6B7280);
    c.hoverOverlay = ThemeColors::withAlpha(c.text, 0.07);
    c.pressedOverlay = ThemeColors::withAlpha(c.text, 0.13);
    return c;
}

} // namespace

QColor ThemeColors::over(const QColor &base, const QColor &layer)
{
    // Plain alpha blending per channel: white base under black at alpha 0.05 gives 1 × 0.95 + 0 ×
    // 0.05 = 0.95 in each channel. The base's alpha is ignored and the result is opaque.
    const qreal a = layer.alphaF();
    return QColor::fromRgbF(base.redF() * (1 - a) + layer.redF() * a, base.greenF() * (1 - a) + layer.greenF() * a,
                            base.blueF() * (1 - a) + layer.blueF() * a);
}

QColor ThemeColors::color(Role role) const
{
    switch (role) {
    case Role::window: return window;
    case Role::surface: return surface;
    case Role::sidebar: return sidebar;
    case Role::border: return border;
    case Role::text: return text;
    case Role::muted: return muted;
    case Role::accent: return accent;
    case Role::accentFaint: return accentFaint;
    case Role::onAccent: return onAccent;
    case Role::success: return success;
    case Role::warning: return warning;
    case Role::error: return error;
    case Role::neutral: return neutral;
    }
    // Reached only for a value outside the enumerators, such as one cast from an int; text is the
    // fallback.
    return text;
}

QPalette ThemeColors::toPalette() const
{
    QPalette p;
    // Sets a role for the active, inactive and disabled groups at once; the disabled overrides
    // further down come after it, so they are not overwritten.
    const auto all = [&p](QPalette::ColorRole role, const QColor &colour) { p.setColor(QPalette::All, role, colour); };
    all(QPalette::Window, window);
    all(QPalette::WindowText, text);
    all(QPalette::Base, surface);
    // The hover layer is flattened onto the surface, because palette colours are given opaque.
    all(QPalette::AlternateBase, over(surface, hoverOverlay));
    all(QPalette::Text, text);
    all(QPalette::Button, surface);
    all(QPalette::ButtonText, text);
    all(QPalette::BrightText, onAccent);
    all(QPalette::Highlight, accent);
    all(QPalette::HighlightedText, onAccent);
    all(QPalette::ToolTipBase, surface);
    all(QPalette::ToolTipText, text);
    all(QPalette::PlaceholderText, muted);
    all(QPalette::Link, accent);
    all(QPalette::LinkVisited, accent);
    // Fusion draws frames, grooves and bevels from these.
    all(QPalette::Light, isDark ? over(surface, withAlpha(text, 0.08)) : surface);
    all(QPalette::Midlight, over(surface, withAlpha(border, 0.5)));
    all(QPalette::Mid, border);
    all(QPalette::Dark, over(border, withAlpha(text, 0.2)));
    all(QPalette::Shadow, isDark ? QColor(Qt::black) : over(border, withAlpha(text, 0.3)));

    // Only the disabled group gets dimmed text and a neutral highlight; active and inactive keep
    // the colours set above.
    const QColor dimmed = disabledText();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dimmed);
    p.setColor(QPalette::Disabled, QPalette::Highlight, neutral);
    return p;
}

const ThemeColors &ThemeColors::light()
{
    // Built once, on the first call; the returned reference stays valid for the rest of the
    // program.
    static const ThemeColors colours = makeLight();
    return colours;
}

const ThemeColors &ThemeColors::dark()
{
    static const ThemeColors colours = makeDark();
    return colours;
}

const ThemeColors &ThemeColors::forPalette(const QPalette &palette)
{
    // Reads the widget's own palette, so a painted widget picks up a theme switch when the new
    // palette reaches it.
    return palette.color(QPalette::Window).lightness() < 128 ? dark() : light();
}

QColor ThemeColors::withAlpha(QColor color, qreal alpha)
{
    // The colour is taken by value, so the caller's colour is unchanged; alpha is a fraction from
    // 0 to 1.
    color.setAlphaF(alpha);
    return color;
}
