#pragma once

#include <QLoggingCategory>
#include <QString>

// The debug console: English lines that begin with "[Class.method] ". On by default; tests
// silence it with QT_LOGGING_RULES="virelta.diag=false".
Q_DECLARE_LOGGING_CATEGORY(lcDiag)

namespace Diagnostics {

// Prints "[{where}] {text}", where `where` is "Class.method".
void print(const char *where, const QString &text);

} // namespace Diagnostics
