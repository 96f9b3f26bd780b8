/*
 * Reads one tool's download description from JSON into a ToolSource, rejecting any entry not fit
 * to hand to the downloader. Addresses must be http or https, the archive kind must be one of
 * three, a member path must end in the tool's name, and an inline digest must be 64 hexadecimal
 * digits. Every rejection is a PlainException whose message names the tool. digestInList picks a
 * file's digest out of a checksum list in "digest  name" lines, the form a checksums_url entry
 * points at.
 */
#include "models/ToolSource.h"

#include "core/VireltaException.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace {

PlainException invalid(const QString &tool, const QString &what)
{
    return PlainException(QStringLiteral("Invalid tool source for %1: %2").arg(tool, what));
}

std::optional<QString> optionalString(const QString &tool, const nlohmann::json &entry, const char *key)
{
    // A missing key and a null value are both absent; any other non-string kind is an error, never
    // a conversion.
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw invalid(tool, QStringLiteral("\"%1\" must be a string").arg(QLatin1String(key)));
    return QString::fromStdString(it->get<std::string>());
}

// Only web addresses: the value reaches curl as its address argument and must never read as an option.
QString webAddress(const QString &tool, const std::optional<QString> &value, const char *key)
{
    // Parsed before the absence test so one condition covers both: an absent value becomes an
    // empty URL, which has no host and throws.
    const QUrl url(value.value_or(QString()), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!value || !url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw invalid(tool, QStringLiteral("\"%1\" must be an http or https address").arg(QLatin1String(key)));
    return *value;
}

QString memberPath(const QString &tool, const std::optional<QString> &value)
{
    // Without "member", the tool's own name is the path inside the archive.
    if (!value)
        return tool;
    const QStringList parts = value->split(QLatin1Char('/'));
    // For tool ffmpeg, "bin/ffmpeg" passes; "/bin/ffmpeg" and "a//ffmpeg" hold an empty part,
    // "../ffmpeg" climbs out and "-ffmpeg" starts with a dash, so all throw. split always returns
    // at least one part, so parts.last() below always has an element.
    const bool wellFormed = !value->startsWith(QLatin1Char('-')) &&
                            std::none_of(parts.begin(), parts.end(), [](const QString &part) {
                                return part.isEmpty() || part == QLatin1String("..");
                            });
    if (!wellFormed || parts.last() != tool)
        throw invalid(tool, QStringLiteral("\"member\" must be a relative path inside the archive ending in \"%1\"")
                                .arg(tool));
    return *value;
}

bool isDigest(const QString &text)
{
    // Lower-case only; callers lower the text before testing it.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

} // namespace

// Looks for the line whose name, after the 64-character digest, equals asset, dropping a leading
// "*" or "./" from the name. A list of exactly one non-empty line holding only a digest counts as
// that digest for any asset.
std::optional<QString> ToolSource::digestInList(const QString &list, const QString &asset)
{
    const QStringList lines = list.split(QLatin1Char('\n'));
    std::optional<QString> bare;
    int filled = 0;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        ++filled;
        // Only the first space matters; because the remainder is trimmed, both "<digest>
        // tool.zip" and "<digest> *tool.zip" yield the name "tool.zip".
        const qsizetype gap = trimmed.indexOf(QLatin1Char(' '));
        if (gap < 0) {
            if (isDigest(trimmed.toLower()))
                bare = trimmed.toLower();
            continue;
        }
        // Lines of other shapes are skipped, such as "SHA256 (tool.zip) = …", whose first space
        // comes after six characters.
        if (gap != 64)
            continue;
        QString name = trimmed.mid(gap).trimmed();
        if (name.startsWith(QLatin1Char('*')))
            name.remove(0, 1);
        if (name.startsWith(QLatin1String("./")))
            name.remove(0, 2);
        if (name != asset)
            continue;
        // Upper-case digests in the list are accepted by lowering them before the check.
        const QString digest = trimmed.left(gap).toLower();
        if (isDigest(digest))
            return digest;
    }
    // A bare digest counts only when it is the list's single non-empty line; with more lines it is
    // ignored even when no named line matched.
    if (filled == 1 && bare)
        return bare;
    return std::nullopt;
}

QString ToolSource::archiveName(Archive archive)
{
    switch (archive) {
    case Archive::zip:
        return QStringLiteral("zip");
    case Archive::tarXz:
        return QStringLiteral("tar.xz");
    case Archive::binary:
        break;
    }
    // Binary is returned after the switch, which also gives "binary" for any value outside the
    // three members.
    return QStringLiteral("binary");
}

QString ToolSource::downloadFileName() const
{
    // A bare program gets ".download" in place of an archive extension: tool ffmpeg gives
    // "ffmpeg.download", and as a tar.xz source "ffmpeg.tar.xz".
    if (archive == Archive::binary)
        return tool + QStringLiteral(".download");
    return tool + QLatin1Char('.') + archiveName(archive);
}

ToolSource ToolSource::fromJson(const QString &tool, const nlohmann::json &entry)
{
    if (!entry.is_object())
        throw invalid(tool, QStringLiteral("the entry must be a JSON object"));

    ToolSource source;
    source.tool = tool;
    source.url = webAddress(tool, optionalString(tool, entry, "url"), "url");

    // A missing archive key becomes an empty string and so reaches the error; there is no default
    // kind. The JSON spelling must equal archiveName's.
    const QString archive = optionalString(tool, entry, "archive").value_or(QString());
    if (archive == archiveName(Archive::zip))
        source.archive = Archive::zip;
    else if (archive == archiveName(Archive::tarXz))
        source.archive = Archive::tarXz;
    else if (archive == archiveName(Archive::binary))
        source.archive = Archive::binary;
    else
        throw invalid(tool, QStringLiteral("\"archive\" must be \"zip\", \"tar.xz\" or \"binary\""));

    // Binary downloads skip this, so a "member" key on them is neither read nor checked.
    if (source.archive != Archive::binary)
        source.member = memberPath(tool, optionalString(tool, entry, "member"));

    if (const auto digest = optionalString(tool, entry, "sha256")) {
        // Anchored at the very end: "$" alone would also take a digest followed by a line break.
        static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-fA-F]{64}")));
        // Mixed case is accepted and stored lower-cased, the same case digestInList returns.
        if (!hex.match(*digest).hasMatch())
            throw invalid(tool, QStringLiteral("\"sha256\" must be 64 hexadecimal digits"));
        source.sha256 = digest->toLower();
    }
    if (const auto list = optionalString(tool, entry, "checksums_url"))
        source.checksumsUrl = webAddress(tool, list, "checksums_url");

    const auto asset = optionalString(tool, entry, "checksums_asset");
    source.checksumsAsset = asset.value_or(QUrl(source.url).fileName());
    // Checked only when a checksum list is given: an empty name, as from an address ending in "/",
    // or a name holding a line break could never match a line of the list.
    if (source.checksumsUrl && (source.checksumsAsset.isEmpty() || source.checksumsAsset.contains(QLatin1Char('\n'))))
        throw invalid(tool, QStringLiteral("\"checksums_asset\" must name the file in the checksum list"));
    return source;
}
