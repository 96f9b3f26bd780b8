/*
 * Measures and cuts text by terminal columns using a fixed table of ranges that take zero, one or
 * two columns. It also replaces control characters for printing or escapes them in JSON. fit
 * measures with columns first and copies code points only when the text is too wide, leaving one
 * column for the ellipsis; pad fits the text, then fills it with spaces.
 */
#include "TerminalText.h"

#include <QList>

#include <algorithm>

namespace TerminalText {

namespace {

// For example, 'A' takes 1 column, the Hangul syllable U+AC00 takes 2, and the combining accent
// U+0301 takes 0.
int columnsOf(char32_t c)
{
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || (c >= 0x300 && c < 0x370) || c == 0x200b)
        return 0; // control characters, combining marks, zero-width space
    const bool wide = (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf) || (c >= 0xac00 && c <= 0xd7a3) ||
                      (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
                      (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x1f300 && c <= 0x1f64f) ||
                      (c >= 0x1f900 && c <= 0x1f9ff) || (c >= 0x20000 && c <= 0x3fffd);
    return wide ? 2 : 1;
}

constexpr QChar kReplacement(0xfffd);

} // namespace

bool isControl(char32_t c)
{
    // Tab and line feed are let through so multi-line messages keep their layout.
    if (c == u'\t' || c == u'\n')
        return false;
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

QString printable(const QString &text)
{
    // All the characters concerned lie in the Basic Multilingual Plane: one QChar each.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); }))
        return text;
    QString result = text;
    for (QChar &c : result) {
        if (isControl(c.unicode()))
            c = kReplacement;
    }
    return result;
}

QString jsonEscaped(const QString &json)
{
    QString result;
    result.reserve(json.size());
    for (const QChar c : json) {
        // The JSON writer escapes C0 itself; what is left can only be inside strings.
        if (isControl(c.unicode()))
            result += QStringLiteral("\\u%1").arg(static_cast<int>(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

int columns(const QString &text)
{
    int total = 0;
    // Counted per code point, so an emoji outside the Basic Multilingual Plane, stored as two
    // QChars, is counted once.
    for (const uint c : text.toUcs4())
        total += columnsOf(c);
    return total;
}

QString fit(const QString &text, int width)
{
    if (columns(text) <= width)
        return text;
    // No room even for the ellipsis.
    if (width <= 0)
        return QString();
    QString result;
    int used = 0;
    for (const uint c : text.toUcs4()) {
        const int w = columnsOf(c);
        // One column is kept for the ellipsis. For example "가나다" (6 columns) fit to 4 keeps 가 (2),
        // stops before 나 since 4 > 3, and gives "가…" in 3 columns.
        if (used + w > width - 1)
            break;
        const char32_t character = c;
        result += QString::fromUcs4(&character, 1);
        used += w;
    }
    return result + QChar(0x2026);
}

QString pad(const QString &text, int width)
{
    const QString fitted = fit(text, width);
    // For the "가…" example the width is 4, so pad adds one space; the max guards widths of zero or
    // below.
    return fitted + QString(std::max(0, width - columns(fitted)), QLatin1Char(' '));
}

} // namespace TerminalText
