#pragma once

#include <QString>

// Widths of text on a terminal: Hangul, CJK and most emoji take two columns.
namespace TerminalText {

int columns(const QString &text);
// Cut to at most `width` columns, ending in "…" when something was cut.
QString fit(const QString &text, int width);
// `fit`, then filled with spaces to exactly `width` columns.
QString pad(const QString &text, int width);

} // namespace TerminalText
