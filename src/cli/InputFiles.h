#pragma once

#include <QStringList>

// Input files named on the command line are checked before any work starts, so a typo never
// leaves half a batch done.
namespace InputFiles {

// Throws UsageError naming the first path that is not an existing file; an empty list is
// refused with "{what}을(를) 하나 이상 지정하세요".
void requireExisting(const QStringList &paths, const QString &what);

} // namespace InputFiles
