/*
 * Builds the application's style sheet by substituting theme values into one fixed template. The
 * template marks values with "@name" placeholders. build() writes each theme colour as style sheet
 * text through css(), adds colours derived from the theme (hover, pressed, faint and strong
 * variants) and the numeric metrics, then replaces the placeholders longest name first. Metric
 * placeholders carry a trailing "px" in the template, so the values list holds bare numbers.
 * Nothing is cached: each call builds the string afresh from the ThemeColors passed in and the
 * ThemeMetrics constants.
 */
#include "widgets/common/StyleSheet.h"

#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"

#include <QList>

#include <algorithm>

namespace {

// Writes a colour in a form the style sheet parser reads. Opaque colours become "#rrggbb"; that
// hex form carries no alpha, which is why it is used only at 255. Any other alpha goes through the
// rgba() form. Example: opaque red gives "#ff0000", and red at alpha 128 gives "rgba(255, 0, 0,
// 128)".
QString css(const QColor &colour)
{
    if (colour.alpha() == 255)
        return colour.name(QColor::HexRgb);
    // The alpha is written as the 0–255 integer QColor::alpha() returns, not as a 0–1 fraction.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// Placeholders are "@name"; longer names are replaced first so "@accentFaint" is not read as "@accent".
const char *const sheet = R"(
QToolTip { background: @surface; color: @text; border: 1px solid @border; border-radius: 6px; padding: 4px 8px; }

QWidget[surface="window"] { background: @window; }
QWidget[surface="surface"] { background: @surface; }
QWidget[surface="sidebar"] { background: @sidebar; }
QWidget[surface="accentFaint"] { background: @accentFaint; border-radius: @radiusControlpx; }

QLabel[role="muted"], ElidedLabel[role="muted"] { color: @muted; }
QLabel[role="small"], ElidedLabel[role="small"] { color: @muted; font-size: @fontSmallpx; }
QLabel[role="section"] { font-size: @fontSectionpx; font-weight: 600; }
QLabel[role="title"] { font-size: @fontTitlepx; font-weight: 600; }
QLabel[role="number"] { font-size: @fontNumberpx; font-weight: 700; color: @accent; }
QLabel[role="error"], ElidedLabel[role="error"] { color: @error; }
QLabel[role="success"] { color: @success; }
QLabel[role="warning"] { color: @warning; }
QLabel[role="rowTitle"] { font-weight: 500; }
QLabel[role="badge"] { background: @accentFaint; color: @accent; border-radius: 8px; padding: 1px 7px; font-size: @fontSmallpx; font-weight: 600; }
QLabel[role="tag"] { background: @track; color: @text; border-radius: 10px; padding: 2px 9px; font-size: @fontSmallpx; }
ElidedLabel[role="small"] { color: @muted; font-size: @fontSmallpx; }

QPushButton {
    background: @surface; color: @text; border: 1px solid @border; border-radius: @radiusControlpx;
    padding: 5px 14px; min-height: 20px;
}
QPushButton:hover { background: @hoverSurface; }
QPushButton:pressed { background: @pressedSurface; }
QPushButton:focus { border: 2px solid @accent; padding: 4px 13px; }
QPushButton:disabled { color: @disabledText; background: @surface; border-color: @border; }
QPushButton[primary="true"] { background: @accent; color: @onAccent; border: 1px solid @accent; font-weight: 600; }
QPushButton[primary="true"]:hover { background: @accentHover; border-color: @accentHover; }
QPushButton[primary="true"]:pressed { background: @accentPressed; border-color: @accentPressed; }
QPushButton[primary="true"]:focus { border: 2px solid @focusOnAccent; }
QPushButton[primary="true"]:disabled { background: @neutral; border-color: @neutral; color: @onAccent; }
QPushButton[tone="danger"] { background: @error; color: @onAccent; border: 1px solid @error; font-weight: 600; }
QPushButton[tone="danger"]:hover { background: @errorHover; border-color: @errorHover; }
QPushButton[tone="danger"]:pressed { background: @errorPressed; border-color: @errorPressed; }
QPushButton[tone="danger"]:focus { border: 2px solid @focusOnAccent; }
QPushButton[large="true"] { padding: 9px 18px; font-size: @fontSectionpx; }
QPushButton[large="true"]:focus { padding: 8px 17px; }
QPushButton[flat="true"] { background: transparent; border: 1px solid transparent; color: @accent; padding: 4px 8px; }
QPushButton[flat="true"]:hover { background: @accentFaint; }
QPushButton[flat="true"]:pressed { background: @accentFaintPressed; }
QPushButton[flat="true"]:focus { border: 2px solid @accent; padding: 3px 7px; }
QPushButton[flat="true"]:disabled { color: @disabledText; background: transparent; }

QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox, QPlainTextEdit, QTextEdit {
    background: @surface; color: @text; border: 1px solid @border; border-radius: @radiusControlpx;
    selection-background-color: @accent; selection-color: @onAccent;
}
QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox { padding: 4px 8px; min-height: 20px; }
QLineEdit:hover, QSpinBox:hover, QDoubleSpinBox:hover, QComboBox:hover, QPlainTextEdit:hover, QTextEdit:hover { border-color: @borderStrong; }
QLineEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus { border: 2px solid @accent; padding: 3px 7px; }
QPlainTextEdit:focus, QTextEdit:focus { border: 2px solid @accent; }
QLineEdit:disabled, QComboBox:disabled { color: @disabledText; background: @window; }
QComboBox::drop-down { border: none; width: 24px; }
QComboBox::down-arrow { image: url(@arrowIcon); width: 16px; height: 16px; }
QComboBox QAbstractItemView { background: @surface; border: 1px solid @border; selection-background-color: @accentFaintSolid; selection-color: @text; outline: 0; padding: 4px; }

QListView, QTreeView, QTableView, QListWidget {
    background: @surface; color: @text; border: 1px solid @border; border-radius: @radiusControlpx;
    selection-background-color: @accentFaintSolid; selection-color: @text; outline: 0;
}
QListView::item, QTreeView::item { padding: 4px; border-radius: 4px; }
QListView::item:hover, QTreeView::item:hover { background: @hoverSurface; }
QListView::item:selected, QTreeView::item:selected { background: @accentFaintSolid; color: @text; }
QHeaderView::section { background: @surface; color: @muted; border: none; border-bottom: 1px solid @border; padding: 6px 8px; }

QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: @scrollHandle; border-radius: 3px; min-height: 32px; }
QScrollBar::handle:horizontal { background: @scrollHandle; border-radius: 3px; min-width: 32px; }
QScrollBar::handle:hover { background: @muted; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QProgressBar {
    background: @track; border: none; border-radius: 3px;
    min-height: @progressHeightpx; max-height: @progressHeightpx; qproperty-textVisible: false;
}
QProgressBar::chunk { background: @accent; border-radius: 3px; }

QSlider::groove:horizontal { height: 4px; background: @track; border-radius: 2px; }
QSlider::sub-page:horizontal { background: @accent; border-radius: 2px; }
QSlider::handle:horizontal { background: @surface; border: 2px solid @accent; width: 12px; height: 12px; margin: -6px 0; border-radius: 8px; }
QSlider::handle:horizontal:hover { background: @accentFaintSolid; }
QSlider:focus { outline: 0; }
QSlider::handle:horizontal:focus { border: 3px solid @accent; }

QMenu { background: @surface; color: @text; border: 1px solid @border; border-radius: 8px; padding: 4px; }
QMenu::item { padding: 6px 24px 6px 12px; border-radius: 4px; }
QMenu::item:selected { background: @accentFaintSolid; }
QMenu::separator { height: 1px; background: @border; margin: 4px 8px; }

QCheckBox, QRadioButton { spacing: 8px; }

Card { background: @surface; border: 1px solid @border; border-radius: @radiusCardpx; }
ChoiceRow { background: transparent; border: 1px solid transparent; border-radius: @radiusControlpx; }
ChoiceRow:hover { background: @hoverSurface; }
ChoiceRow[selected="true"] { background: @accentFaintSolid; }
ChoiceRow[look="card"] { background: @surface; border: 1px solid @border; border-radius: @radiusCardpx; }
ChoiceRow[look="card"][selected="true"] { border: 2px solid @accent; background: @accentFaintSolid; }
ChoiceRow:focus { border: 2px solid @accent; }
Banner { background: @errorFaint; border: 1px solid @error; border-radius: @radiusControlpx; }
QFrame[divider="true"] { background: @border; border: none; }
QSplitter::handle { background: @border; }
QFrame[badge="true"] { background: @accentFaintSolid; border: none; border-radius: @radiusCardpx; }
QListView[transparent="true"] { background: transparent; border: none; }

IconButton { background: transparent; border: 1px solid transparent; border-radius: @radiusControlpx; padding: 0; }
IconButton:hover { background: @hoverSurface; }
IconButton:pressed { background: @pressedSurface; }
IconButton:focus { border: 2px solid @accent; }
IconButton::menu-indicator { image: none; width: 0; }

QWidget#mainToolBar { background: @surface; }
QListWidget#sidebarSections { background: transparent; border: none; padding: 4px 8px; }
QListWidget#sidebarSections::item { padding: 0 12px; border-radius: @radiusControlpx; color: @text; margin: 1px 0; }
QListWidget#sidebarSections::item:hover { background: @hoverSidebar; }
QListWidget#sidebarSections::item:selected { background: @accentFaint; color: @accent; font-weight: 600; }
QListWidget#sidebarSections:focus { border: none; }
QListWidget#sidebarSections::item:selected:focus { border: 2px solid @accent; }

QListView#fileListRows { background: transparent; border: none; }
QFrame#pluginTile { background: @accentFaint; border-radius: @radiusCardpx; }
QListView#logList { padding: 0; }
QLabel#dropZoneError { color: @error; background: @errorFaint; border: 1px solid @error; border-radius: @radiusControlpx; padding: 6px 12px; }
)";

} // namespace

// Fills the template for one theme. Each entry pairs a placeholder name, without its "@", with its
// replacement text: colours go through css(), the combo arrow is a resource path chosen by isDark,
// and metrics are bare numbers. Because the template writes metric placeholders as, for example,
// "@radiusControlpx", a radius of 8 comes out as "8px" once "@radiusControl" is replaced. A name
// used in the template but missing here stays in the sheet as literal "@…" text.
QString StyleSheet::build(const ThemeColors &c)
{
    using namespace ThemeMetrics;
    // Hover and pressed shades move away from the background: lighter on a dark theme, darker on a
    // light one. lighter(112) multiplies the brightness by 1.12 and darker(110) divides it by
    // 1.10. The pressed entries below use 122 for a stronger step than hover.
    const QColor accentHover = c.isDark ? c.accent.lighter(112) : c.accent.darker(110);
    // The danger-button error fill gets the same treatment, with a factor of 110 in both
    // directions.
    const QColor errorHover = c.isDark ? c.error.lighter(110) : c.error.darker(110);
    // Derived colours are computed here, through ThemeColors::over, rather than read from
    // ThemeColors. borderStrong lays text at 0.18 alpha over the border. The hover and pressed
    // surfaces lay the theme's overlays over surface or sidebar. track lays text at 0.14 (dark) or
    // 0.10 (light) over surface, and accentFaintSolid lays accentFaint over surface.
    // accentFaintPressed is the accent at accentFaint's alpha plus 0.1. TaskRowItem::paint repeats
    // the borderStrong blend for its hovered card outline, so the two stay alike only if changed
    // together.
    QList<std::pair<QString, QString>> values = {
        {QStringLiteral("window"), css(c.window)},
        {QStringLiteral("surface"), css(c.surface)},
        {QStringLiteral("sidebar"), css(c.sidebar)},
        {QStringLiteral("border"), css(c.border)},
        {QStringLiteral("borderStrong"), css(ThemeColors::over(c.border, ThemeColors::withAlpha(c.text, 0.18)))},
        {QStringLiteral("text"), css(c.text)},
        {QStringLiteral("muted"), css(c.muted)},
        {QStringLiteral("disabledText"), css(c.disabledText())},
        {QStringLiteral("accent"), css(c.accent)},
        {QStringLiteral("accentHover"), css(accentHover)},
        {QStringLiteral("accentPressed"), css(c.isDark ? c.accent.lighter(122) : c.accent.darker(122))},
        {QStringLiteral("accentFaint"), css(c.accentFaint)},
        {QStringLiteral("accentFaintPressed"), css(ThemeColors::withAlpha(c.accent, c.accentFaint.alphaF() + 0.1))},
        {QStringLiteral("accentFaintSolid"), css(ThemeColors::over(c.surface, c.accentFaint))},
        {QStringLiteral("onAccent"), css(c.onAccent)},
        {QStringLiteral("focusOnAccent"), css(c.isDark ? c.text : c.accent.darker(150))},
        {QStringLiteral("error"), css(c.error)},
        {QStringLiteral("errorHover"), css(errorHover)},
        {QStringLiteral("errorPressed"), css(c.isDark ? c.error.lighter(122) : c.error.darker(122))},
        {QStringLiteral("errorFaint"), css(ThemeColors::withAlpha(c.error, 0.10))},
        {QStringLiteral("success"), css(c.success)},
        {QStringLiteral("warning"), css(c.warning)},
        {QStringLiteral("neutral"), css(c.neutral)},
        {QStringLiteral("hoverSidebar"), css(ThemeColors::over(c.sidebar, c.hoverOverlay))},
        {QStringLiteral("hoverSurface"), css(ThemeColors::over(c.surface, c.hoverOverlay))},
        {QStringLiteral("pressedSurface"), css(ThemeColors::over(c.surface, c.pressedOverlay))},
        {QStringLiteral("track"),
         css(ThemeColors::over(c.surface, ThemeColors::withAlpha(c.text, c.isDark ? 0.14 : 0.10)))},
        {QStringLiteral("scrollHandle"), css(ThemeColors::withAlpha(c.muted, 0.45))},
        {QStringLiteral("arrowIcon"),
         c.isDark ? QStringLiteral(":/look/expand_more_dark.svg") : QStringLiteral(":/look/expand_more_light.svg")},
        {QStringLiteral("radiusControl"), QString::number(radiusControl)},
        {QStringLiteral("radiusCard"), QString::number(radiusCard)},
        {QStringLiteral("progressHeight"), QString::number(progressBarHeight)},
        {QStringLiteral("fontSmall"), QString::number(fontSmall)},
        {QStringLiteral("fontSection"), QString::number(fontSection)},
        {QStringLiteral("fontTitle"), QString::number(fontTitle)},
        {QStringLiteral("fontNumber"), QString::number(fontNumber)},
    };
    // replace() matches plain substrings, so a short name would also hit the start of a longer
    // one. Replacing "@accent" first would turn "@accentFaint" into a colour followed by "Faint".
    // Sorting longest first orders each prefix chain: accentFaintPressed (18) and accentFaintSolid
    // (16) come before accentFaint (11), which comes before accent (6), and borderStrong comes
    // before border. std::sort is not stable, but two different names of equal length cannot be
    // prefixes of one another, so their order does not matter.
    std::sort(values.begin(), values.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    // In the template, the :focus rules swap a 1px border for a 2px one and cut the padding by 1px
    // on each side. Buttons go from 5px 14px to 4px 13px, and fields from 4px 8px to 3px 7px, so
    // the content stays where it was. A change to either border width needs the matching padding
    // change.
    QString out = QString::fromUtf8(sheet);
    // Each pass replaces every occurrence across the whole sheet. None of the values contains "@",
    // so text inserted by one pass is never matched by a later one.
    for (const auto &[name, value] : values)
        out.replace(QLatin1Char('@') + name, value);
    return out;
}
