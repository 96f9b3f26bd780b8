/*
 * Reads SVG icons by name from the :/icons resources, recolours them and caches them: pixmap
 * renders one size at one pixel ratio, and icon bundles two sizes in normal, active and disabled
 * modes.
 */
#include "widgets/common/Icons.h"

#include "widgets/common/ThemeMetrics.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

} // namespace

QStringList Icons::names()
{
    QStringList result;
    // The names are the resource file names sorted by name, without their four-character .svg
    // suffix.
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        result << file.chopped(4);
    return result;
}

bool Icons::contains(const QString &name)
{
    // Plain icon names only: anything with a separator or dot could reach other resources.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
    return plain.match(name).hasMatch() && QFile::exists(resourcePath(name));
}

QPixmap Icons::pixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio)
{
    // A size of zero or less, or a name that is unknown or not plain, gives a null pixmap.
    if (size <= 0 || !contains(name))
        return {};
    // The ratio falls back to the application's, and to 1 when there is no application object.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : qApp ? qApp->devicePixelRatio() : 1.0;
    // The key holds the name, the size, the colour as eight hex digits and the ratio, so each
    // variant is cached separately.
    const QString key = QStringLiteral("virelta-icon/%1/%2/%3/%4").arg(name).arg(size).arg(color.rgba(), 8, 16).arg(dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid())
        return {};
    // A size of 16 at ratio 2 gives a 32-pixel image, which setDevicePixelRatio then shows at 16
    // logical pixels.
    const int side = qRound(size * dpr);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        // Keep the shape's coverage, take the colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    QPixmap result = QPixmap::fromImage(std::move(image));
    result.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, result);
    return result;
}

QIcon Icons::icon(const QString &name, const QColor &color, const QColor &disabledColor)
{
    // Without a disabled colour, the normal colour is used at 40% of its alpha; for example, alpha
    // 1.0 becomes 0.4.
    QColor dimmed = disabledColor;
    if (!dimmed.isValid()) {
        dimmed = color;
        dimmed.setAlphaF(color.alphaF() * 0.4);
    }
    QIcon result;
    for (int size : {ThemeMetrics::iconSmall, ThemeMetrics::iconSidebar}) {
        result.addPixmap(pixmap(name, size, color), QIcon::Normal);
        result.addPixmap(pixmap(name, size, color), QIcon::Active);
        result.addPixmap(pixmap(name, size, dimmed), QIcon::Disabled);
    }
    return result;
}
