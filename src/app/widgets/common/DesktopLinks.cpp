#include "widgets/common/DesktopLinks.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace DesktopLinks {

bool showInFolder(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.exists())
        return false;
    // The freedesktop file managers have no portable "select this file"; the folder is opened.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}

bool open(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace DesktopLinks
