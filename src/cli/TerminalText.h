#pragma once

#include <QString>

// Widths of text on a terminal: Hangul, CJK and most emoji take two columns.
namespace TerminalText {

int columns(const QString &text);
// Cut to at most `width` columns, ending in "…" when something was cut.
QString fit(const QString &text, int width);
// `fit`, then filled with spaces to exactly `width` columns.
QString pad(const QString &text, int width);

// Characters that steer a terminal instead of showing: C0 controls (but tab and line feed), DEL,
// C1 controls (U+0080–U+009F) and the bidirectional embeddings, overrides and isolates.
bool isControl(char32_t c);
// Text safe to print: every control character replaced by U+FFFD. Titles, file names and error
// texts come from web pages and files; printed as they are, an ESC or BEL in them would retitle,
// clear or recolour the user's terminal.
QString printable(const QString &text);
// JSON text with the control characters that JSON writers leave as they are (DEL, C1, bidi)
// written as JSON u-escapes: the values stay exactly the same, the terminal is left alone.
QString jsonEscaped(const QString &json);

} // namespace TerminalText
