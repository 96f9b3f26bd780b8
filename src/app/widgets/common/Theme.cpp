/*
 * Applies one look to the whole application. The constructor sets the Fusion style and the body
 * font, installs the object as an event filter on every object of the application and, on Qt 6.5
 * and later, follows the desktop's colour-scheme signal. `apply` stores the mode, resolves it to
 * light or dark and hands that to `applyResolved`, which sets the palette and style sheet and
 * emits `applied`. In system mode a burst of ThemeChange events schedules a single `followDesktop`
 * on the next event-loop turn, which re-reads the desktop palette and applies again.
 */
#include "widgets/common/Theme.h"

#include "widgets/common/StyleSheet.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"

#include <QApplication>
#include <QEvent>
#include <QStyleFactory>
#include <QStyleHints>
#include <QTimer>

Theme::Theme(QObject *parent) : QObject(parent)
{
    // Read before anything of ours is applied: afterwards the application palette is ours.
    _desktopPalette = QGuiApplication::palette();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(font(ThemeMetrics::fontBody));
    // Every window receives ThemeChange, so filtering the whole application catches it in one
    // place (see eventFilter).
    qApp->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, [this] {
        // An explicit light or dark mode ignores the desktop's scheme; an unchanged result is
        // dropped by applyResolved.
        if (_mode == ThemeMode::system)
            applyResolved(desktopPrefersDark(_desktopPalette));
    });
#endif
}

Theme::~Theme()
{
    // qApp is null once the application object is gone, so the filter is only removed while it
    // still exists.
    if (qApp)
        qApp->removeEventFilter(this);
}

void Theme::apply(ThemeMode mode)
{
    // Stored first: the colour-scheme handler and the event filter read it to decide whether to
    // follow the desktop.
    _mode = mode;
    switch (mode) {
    case ThemeMode::light: applyResolved(false); break;
    case ThemeMode::dark: applyResolved(true); break;
    case ThemeMode::system: applyResolved(desktopPrefersDark(_desktopPalette)); break;
    }
}

bool Theme::desktopPrefersDark(const QPalette &desktopPalette)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const Qt::ColorScheme scheme = QGuiApplication::styleHints()->colorScheme();
    if (scheme != Qt::ColorScheme::Unknown)
        return scheme == Qt::ColorScheme::Dark;
#endif
    // Lightness runs 0 to 255, so a window colour of lightness 100 counts as dark and 200 as
    // light; ThemeColors::forPalette uses the same threshold.
    return desktopPalette.color(QPalette::Window).lightness() < 128;
}

QFont Theme::font(int pixelSize, QFont::Weight weight)
{
    QFont f(QString::fromLatin1(ThemeMetrics::fontFamily));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void Theme::applyResolved(bool dark)
{
    // The first call always applies, even for light while _dark is still false; later calls with
    // the same appearance do nothing and emit nothing.
    if (_everApplied && dark == _dark)
        return;
    _everApplied = true;
    _dark = dark;
    const ThemeColors &colours = dark ? ThemeColors::dark() : ThemeColors::light();
    QApplication::setPalette(colours.toPalette());
    qApp->setStyleSheet(StyleSheet::build(colours));
    emit applied(dark);
}

bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    // The desktop's theme changed: every window hears of it, so look once, on the next turn.
    if (event->type() == QEvent::ThemeChange && _mode == ThemeMode::system && !_desktopCheckPending) {
        // The flag collapses the many ThemeChange events into one check; followDesktop clears it.
        _desktopCheckPending = true;
        QTimer::singleShot(0, this, &Theme::followDesktop);
    }
    // The event is never swallowed, so every widget still receives it.
    return QObject::eventFilter(watched, event);
}

void Theme::followDesktop()
{
    _desktopCheckPending = false;
    if (_mode != ThemeMode::system)
        return;
    // The application palette is ours; an empty one lets the desktop's show through again.
    QApplication::setPalette(QPalette());
    _desktopPalette = QGuiApplication::palette();
    const bool dark = desktopPrefersDark(_desktopPalette);
    // Forces a reapply even when the appearance is unchanged, because the palette was just reset
    // to the desktop's and must be replaced by ours again.
    _everApplied = false;
    applyResolved(dark);
}
