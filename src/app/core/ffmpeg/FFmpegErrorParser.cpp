/*
 * Looks for the first of a fixed list of known error phrases anywhere in the standard error text.
 * Failing that, it falls back to the last non-blank line that TextTail judges to speak of an
 * error.
 */
#include "core/ffmpeg/FFmpegErrorParser.h"

#include "core/process/TextTail.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace {

// Earlier patterns win when several match, wherever they stand in the text.
const std::vector<QRegularExpression> &knownErrors()
{
    // The patterns compile once, on the first call, and every later call shares the list.
    static const std::vector<QRegularExpression> patterns = [] {
        const char *sources[] = {
            "No such file or directory",
            "Invalid data found when processing input",
            "does not contain any stream",
            "Output file #\\d+ does not contain any stream",
            "Unknown encoder '([^']+)'",
            "Encoder .+ not found",
            "Unknown decoder '([^']+)'",
            "Decoder .+ not found",
            "codec not currently supported",
            "Unrecognized option '([^']+)'",
            "Option .+ not found",
            "Permission denied",
            "No space left on device",
            "Read-only file system",
            "Failed to initialise .+ encoder",
            "Cannot load .+ library",
            "hardware encoding .+ not supported",
            "Av_error:(.+)",
            "Error .+",
        };
        std::vector<QRegularExpression> compiled;
        for (const char *source : sources)
            compiled.emplace_back(QString::fromLatin1(source), QRegularExpression::CaseInsensitiveOption);
        return compiled;
    }();
    return patterns;
}

} // namespace

std::optional<QString> FFmpegErrorParser::parseError(const QString &stderrText)
{
    for (const QRegularExpression &pattern : knownErrors()) {
        const QRegularExpressionMatch match = pattern.match(stderrText);
        if (match.hasMatch())
            return match.captured(0).trimmed();
    }
    const QStringList lines = stderrText.split(QLatin1Char('\n'));
    // Walking backwards makes the latest error line win over earlier ones.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (line.isEmpty())
            continue;
        if (TextTail::speaksOfError(line))
            return line;
    }
    return std::nullopt;
}
