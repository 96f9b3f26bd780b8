#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

// The vendored Material Symbols (outlined) icons, drawn from their SVG through QtSvg in one
// colour. Names are the icons' own ("folder_open", "check_circle"); the set lives in
// resources/icons/. Pixmaps are cached per name, size, colour and device pixel ratio.
class Icons {
public:
    static QStringList names();
    static bool contains(const QString &name);

    // A `size`×`size` (device-independent) pixmap in `color`, sharp at `devicePixelRatio`
    // (0: the application's). Null for a name that is not vendored.
    static QPixmap pixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio = 0);

    // An icon for Qt's buttons and menus: `color` when enabled, `disabledColor` when disabled
    // (the colour at 40 % when not given). It does not follow a later theme switch by itself.
    static QIcon icon(const QString &name, const QColor &color, const QColor &disabledColor = {});
};
