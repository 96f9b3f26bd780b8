#include "widgets/common/PlainToolTip.h"

namespace PlainToolTip {

QString of(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // Escaping alone is not enough: "a & b" escaped is not taken for HTML and would show "&amp;".
    // The paragraph makes it HTML always; "pre" keeps the lines and widths of a plain tool tip.
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace PlainToolTip
