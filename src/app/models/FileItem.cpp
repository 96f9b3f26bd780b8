/*
 * Builds the changed copies of a file item and derives its display name.
 */
#include "models/FileItem.h"

FileItem FileItem::copyWith(Changes changes) const
{
    FileItem copy;
    copy.id = id;
    copy.path = path;
    // mediaInfo can only be replaced, never cleared: an empty change keeps the old value.
    copy.mediaInfo = changes.mediaInfo ? std::move(changes.mediaInfo) : mediaInfo;
    copy.isSelected = changes.isSelected.value_or(isSelected);
    copy.isLoading = changes.isLoading.value_or(isLoading);
    copy.error = std::move(changes.error);
    return copy;
}

QString FileItem::fileName() const
{
    const QString afterSlash = path.section(QLatin1Char('/'), -1);
    return afterSlash.section(QLatin1Char('\\'), -1);
}
