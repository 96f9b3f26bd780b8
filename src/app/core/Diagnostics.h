#pragma once

#include <QLoggingCategory>
#include <QString>
#include <type_traits>

// The debug console: English lines that begin with "[Class.method] ". On by default; tests
// silence it with QT_LOGGING_RULES="virelta.diag=false".
Q_DECLARE_LOGGING_CATEGORY(lcDiag)

namespace Diagnostics {

// Prints "[{where}] {text}", where `where` is "Class.method".
void print(const char *where, const QString &text);

// Whether the console shows anything. Code that runs for every line of a tool's output checks it
// before building a line, so a silent console costs nothing there.
bool enabled();

// As print, with the line built only when the console shows it: for code that runs for every
// line of a tool's output.
template<typename MakeText>
requires std::is_invocable_r_v<QString, MakeText>
void print(const char *where, MakeText &&makeText)
{
    if (enabled())
        print(where, QString(makeText()));
}

} // namespace Diagnostics
