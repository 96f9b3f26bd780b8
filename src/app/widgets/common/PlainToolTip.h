#pragma once

#include <QString>

// Tool tips have no text format: Qt shows one as HTML whenever Qt::mightBeRichText says it could
// be. A tool tip that shows outside text (a path, a title) goes through `of`, which escapes it
// inside markup, so it always reads as written and never loads what it names.
namespace PlainToolTip {

// The tool tip showing `text` as written, on one line per line of it (empty for an empty text).
QString of(const QString &text);

} // namespace PlainToolTip
