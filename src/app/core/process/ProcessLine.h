/*
 * Tags each output line with its channel. A line prints as "[LineType.stderr] text" and compares
 * equal only when both channel and content match.
 */
#pragma once

#include <QString>

enum class LineType { stdout, stderr };

inline QString toString(LineType type)
{
    return type == LineType::stdout ? QStringLiteral("LineType.stdout") : QStringLiteral("LineType.stderr");
}

// One line of a child's output, without its terminator.
struct ProcessLine {
    LineType type = LineType::stdout;
    QString content;

    QString toString() const { return QStringLiteral("[%1] %2").arg(::toString(type), content); }
    bool operator==(const ProcessLine &) const = default;
};
