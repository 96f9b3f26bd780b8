#include "core/FailureReason.h"

#include "core/PathEncoding.h"
#include "core/VireltaException.h"
#include "core/process/ProcessManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace FailureReason {

namespace {

// What a sentence names after its colon: nothing, the input file, the output folder, the address,
// or the file the text itself names (an output), else the input.
enum class Subject { none, file, folder, address, named };

struct Rule {
    const char *pattern;
    Subject subject;
    const char *sentence;
    // A missing path that is not the input is the output's: its folder is missing or no folder.
    bool mayBeOutput = false;
};

// Ordered: the first rule whose pattern occurs in the text (ignoring case) words it. The phrases
// are the ones the tools print (collected from real runs, see tst_FailureReason) and the messages
// of this system's own layers. HTTP and network rules come before the others, since yt-dlp adds
// its "please report" advice even to a plain 404, and a server's "File not found" is no local file.
const Rule kRules[] = {
    {R"(HTTP Error (?<http>404|410))", Subject::address,
     QT_TRANSLATE_NOOP("FailureReason", "주소에서 영상을 찾을 수 없습니다 (HTTP %1)")},
    {R"(HTTP Error (?<http>40[13]))", Subject::address,
     QT_TRANSLATE_NOOP("FailureReason", "사이트가 접근을 허락하지 않습니다 (HTTP %1)")},
    {R"(HTTP Error (?<http>\d+))", Subject::address,
     QT_TRANSLATE_NOOP("FailureReason", "사이트가 오류로 응답했습니다 (HTTP %1)")},
    {R"(Connection refused|Name or service not known|Temporary failure in name resolution|nodename nor servname|)"
     R"(getaddrinfo failed|Network is unreachable|No route to host|Connection reset by peer|)"
     R"(urlopen error timed out|Read timed out|Connection timed out)",
     Subject::address, QT_TRANSLATE_NOOP("FailureReason", "사이트에 연결할 수 없습니다")},
    {R"(Unsupported URL)", Subject::address, QT_TRANSLATE_NOOP("FailureReason", "이 사이트는 지원되지 않습니다")},
    {R"(is not a valid URL)", Subject::address, QT_TRANSLATE_NOOP("FailureReason", "올바른 주소가 아닙니다")},
    {R"(yt-dlp is not available)", Subject::none,
     QT_TRANSLATE_NOOP("FailureReason", "yt-dlp가 설치되어 있지 않습니다 — 설정에서 설치하세요")},
    {R"(FFmpeg not found|FFprobe not found)", Subject::none,
     QT_TRANSLATE_NOOP("FailureReason", "FFmpeg가 설치되어 있지 않습니다 — 설정에서 설치하세요")},
    {R"(file name is not UTF-8)", Subject::file, nullptr}, // PathEncoding words it
    {R"(No space left on device|Disk quota exceeded)", Subject::folder,
     QT_TRANSLATE_NOOP("FailureReason", "디스크 공간이 부족합니다")},
    {R"(Read-only file system|Cannot create output directory|Permission denied|Operation not permitted)",
     Subject::folder, QT_TRANSLATE_NOOP("FailureReason", "출력 폴더에 쓸 수 없습니다")},
    {R"(Input file not found|\bFile not found\b|No such file or directory)", Subject::file,
     QT_TRANSLATE_NOOP("FailureReason", "파일을 찾을 수 없습니다"), true},
    {R"(Invalid data found when processing input|moov atom not found|EBML header parsing failed)", Subject::file,
     QT_TRANSLATE_NOOP("FailureReason", "미디어 파일이 아닙니다")},
    {R"(does not contain any stream)", Subject::file,
     QT_TRANSLATE_NOOP("FailureReason", "변환할 영상이나 소리가 없습니다")},
    {R"(Unknown encoder|Encoder .+ not found|Failed to initiali[sz]e .+ encoder|Cannot load .+ library|)"
     R"(hardware encoding .+ not supported)",
     Subject::none, QT_TRANSLATE_NOOP("FailureReason", "선택한 인코더를 쓸 수 없습니다 — 다른 코덱을 고르거나 하드웨어 가속을 끄세요")},
    // ffmpeg says this only of an output format that cannot hold the chosen codec.
    {R"(codec not currently supported|Could not find tag for codec)", Subject::none,
     QT_TRANSLATE_NOOP("FailureReason", "선택한 코덱은 이 출력 형식에 담을 수 없습니다 — 다른 코덱이나 형식을 고르세요")},
    {R"(Unknown decoder|Decoder .+ not found)", Subject::file,
     QT_TRANSLATE_NOOP("FailureReason", "이 파일의 코덱은 지원되지 않습니다")},
    {R"(Failed to probe file|Failed to parse FFprobe output)", Subject::file,
     QT_TRANSLATE_NOOP("FailureReason", "파일을 분석할 수 없습니다")},
    {R"(please report this issue|Unable to extract|Failed to parse video info|Confirm you are on the latest version)",
     Subject::address, QT_TRANSLATE_NOOP("FailureReason", "yt-dlp가 오래되었을 수 있습니다 — 설정에서 재설치하세요")},
    // The output's own troubles (OutputFile).
    {R"(Output file already exists)", Subject::named,
     QT_TRANSLATE_NOOP("FailureReason", "같은 이름의 출력 파일이 이미 있습니다")},
    {R"(Output is the same file as the input)", Subject::file,
     QT_TRANSLATE_NOOP("FailureReason", "출력 파일이 입력 파일과 같습니다 — 다른 폴더나 형식을 고르세요")},
    {R"(Another task is writing)", Subject::named,
     QT_TRANSLATE_NOOP("FailureReason", "다른 작업이 같은 출력 파일을 쓰고 있습니다")},
    {R"(Cannot move the output into place)", Subject::folder,
     QT_TRANSLATE_NOOP("FailureReason", "출력 폴더에 쓸 수 없습니다")},
    {R"(Output file was not created)", Subject::file,
     QT_TRANSLATE_NOOP("FailureReason", "출력 파일이 만들어지지 않았습니다")},
    // What the runner says when ffmpeg gave no reason it knows.
    {R"(^Conversion failed)", Subject::file, QT_TRANSLATE_NOOP("FailureReason", "변환하지 못했습니다")},
};

// Compiled once, on first use (a static's initialisation is safe from any thread).
const QRegularExpression &ruleExpression(const Rule &rule)
{
    static const QList<QRegularExpression> compiled = [] {
        QList<QRegularExpression> expressions;
        for (const Rule &each : kRules)
            expressions << QRegularExpression(QString::fromUtf8(each.pattern),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        return expressions;
    }();
    return compiled[&rule - kRules];
}

QString translated(const char *sentence)
{
    return QCoreApplication::translate("FailureReason", sentence);
}

// Whether `text` reads as a path on this machine: it or the folder it would be in exists, or it is
// absolute. A text with ": " in it is taken for a message, not a path.
bool looksLikePath(const QString &text)
{
    if (text.isEmpty() || text.contains(QLatin1Char('\n')) || text.contains(QStringLiteral(": ")))
        return false;
    const QFileInfo info(text);
    return info.exists() || info.isAbsolute() || (text.contains(QLatin1Char('/')) && info.dir().exists());
}

// The path a tool's line names around the phrase: "{path}: phrase" (ffmpeg, ffprobe) or
// "phrase: {path}" (this system's own messages).
QString pathAround(const QString &text, qsizetype start, qsizetype end)
{
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), start) + 1;
    qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), end);
    if (lineEnd < 0)
        lineEnd = text.size();
    const QString before = text.mid(lineStart, start - lineStart);
    if (before.endsWith(QStringLiteral(": "))) {
        QString candidate = before.chopped(2).trimmed();
        if (looksLikePath(candidate))
            return candidate;
    }
    const QString after = text.mid(end, lineEnd - end);
    if (after.startsWith(QStringLiteral(": "))) {
        const QString candidate = after.mid(2).trimmed();
        if (looksLikePath(candidate))
            return candidate;
    } else if (after.startsWith(QLatin1Char(' '))) { // "Another task is writing {path}"
        const QString candidate = after.trimmed();
        if (QFileInfo(candidate).isAbsolute() && looksLikePath(candidate))
            return candidate;
    }
    // The detail of an exception may be the path alone, on the next line.
    if (lineEnd < text.size()) {
        const QString next = firstLine(text.mid(lineEnd + 1));
        if (looksLikePath(next))
            return next;
    }
    return QString();
}

QString fileNameOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString folderOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QDir::cleanPath(path);
    return QDir::cleanPath(info.absolutePath());
}

std::optional<Explanation> classify(const QString &text, const Context &context)
{
    for (const Rule &rule : kRules) {
        // The first place the phrase occurs with a path beside it, else the first place.
        QRegularExpressionMatch match;
        QString named;
        for (QRegularExpressionMatchIterator it = ruleExpression(rule).globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch next = it.next();
            if (!match.hasMatch())
                match = next;
            named = pathAround(text, next.capturedStart(), next.capturedEnd());
            if (!named.isEmpty()) {
                match = next;
                break;
            }
        }
        if (!match.hasMatch())
            continue;
        Subject subject = rule.subject;
        QString reason = rule.sentence ? translated(rule.sentence) : PathEncoding::unreadableNameText();
        if (!match.captured(QStringLiteral("http")).isEmpty())
            reason = reason.arg(match.captured(QStringLiteral("http")));
        if (rule.mayBeOutput && !named.isEmpty() && !context.file.isEmpty() && fileNameOf(named) != fileNameOf(context.file)) {
            subject = Subject::folder;
            reason = translated(QT_TRANSLATE_NOOP("FailureReason", "출력 폴더에 쓸 수 없습니다"));
        }
        // Being refused the input is about the file, not the output folder.
        if (subject == Subject::folder && !named.isEmpty() && !context.file.isEmpty() &&
            QFileInfo(named).absoluteFilePath() == QFileInfo(context.file).absoluteFilePath()) {
            subject = Subject::file;
            reason = translated(QT_TRANSLATE_NOOP("FailureReason", "파일을 읽을 수 없습니다"));
        }

        QString what;
        switch (subject) {
        case Subject::none: break;
        case Subject::file: what = fileNameOf(context.file.isEmpty() ? named : context.file); break;
        case Subject::folder:
            what = !context.folder.isEmpty() ? QDir::cleanPath(context.folder) : named.isEmpty() ? QString() : folderOf(named);
            break;
        case Subject::address: what = context.address; break;
        case Subject::named: what = fileNameOf(named.isEmpty() ? context.file : named); break;
        }
        Explanation explanation;
        explanation.headline = what.isEmpty() ? reason : reason + QStringLiteral(": ") + what;
        explanation.reason = subject == Subject::file ? reason : explanation.headline;
        return explanation;
    }
    return std::nullopt;
}

// yt-dlp's way of starting an error line ("ERROR: [generic] None: "), and the type of an
// exception's text form ("FFprobeException: ").
QString withoutToolPrefix(QString line)
{
    static const QRegularExpression prefix(QStringLiteral(R"(^(ERROR:\s*(\[[^\]]*\]\s*[^:\s]*:\s*)?|\w+Exception:\s*))"));
    return line.remove(prefix).trimmed();
}

QString textOf(const std::exception &failure)
{
    if (const auto *start = dynamic_cast<const ProcessStartException *>(&failure))
        return start->message();
    if (const auto *error = dynamic_cast<const VireltaException *>(&failure))
        return error->detail() ? error->message() + QLatin1Char('\n') + *error->detail() : error->message();
    return QString::fromUtf8(failure.what());
}

// The one line a failure no rule knows gets: the message, then the first line of its detail.
QString plainLineOf(const std::exception &failure)
{
    if (const auto *start = dynamic_cast<const ProcessStartException *>(&failure))
        return firstLine(start->message());
    if (const auto *error = dynamic_cast<const VireltaException *>(&failure)) {
        const QString detail = error->detail() ? firstLine(withoutForeignAdvice(*error->detail())) : QString();
        return detail.isEmpty() ? error->message() : error->message() + QStringLiteral(": ") + withoutToolPrefix(detail);
    }
    return firstLine(QString::fromUtf8(failure.what()));
}

Explanation explained(const QString &text, const Context &context, const QString &plainLine)
{
    const QString detail = withoutForeignAdvice(text);
    Explanation explanation;
    if (std::optional<Explanation> known = classify(text, context)) {
        explanation = *known;
    } else {
        explanation.headline = plainLine;
        explanation.reason = plainLine;
    }
    if (detail != explanation.headline)
        explanation.detail = detail;
    return explanation;
}

} // namespace

QString firstLine(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}

QString withoutForeignAdvice(const QString &text)
{
    static const QRegularExpression advice(
        QStringLiteral(R"([;.]?\s*(please report this issue on|Confirm you are on the latest version)[^\n]*)"
                       R"(|\s*Set --default-search[^\n]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString cleaned = text;
    cleaned.remove(advice);
    return cleaned.trimmed();
}

Explanation explain(const QString &text, const Context &context)
{
    return explained(text, context, withoutToolPrefix(firstLine(withoutForeignAdvice(text))));
}

Explanation explain(const std::exception &failure, const Context &context)
{
    // A thrower that words its own failure (the plugin manager, the tool installer) is taken at
    // its word; what it read stays in the detail.
    if (const auto *own = dynamic_cast<const VireltaException *>(&failure); own && !own->reason().isEmpty()) {
        Explanation explanation{own->reason(), own->reason(), withoutForeignAdvice(textOf(failure))};
        if (explanation.detail == explanation.headline)
            explanation.detail.clear();
        return explanation;
    }
    return explained(textOf(failure), context, plainLineOf(failure));
}

Explanation explain(std::exception_ptr failure, const Context &context)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return explain(error, context);
    } catch (...) {
        const QString unknown = QCoreApplication::translate("FailureReason", "알 수 없는 오류");
        return Explanation{unknown, unknown, QString()};
    }
}

QString unreachable() { return translated(QT_TRANSLATE_NOOP("FailureReason", "사이트에 연결할 수 없습니다")); }
QString noAnswer() { return translated(QT_TRANSLATE_NOOP("FailureReason", "응답이 없습니다")); }
QString interrupted() { return translated(QT_TRANSLATE_NOOP("FailureReason", "다운로드가 중간에 끊겼습니다")); }
QString insecureConnection() { return translated(QT_TRANSLATE_NOOP("FailureReason", "안전한 연결을 맺을 수 없습니다")); }
QString serverRefused(int httpStatus)
{
    return translated(QT_TRANSLATE_NOOP("FailureReason", "서버가 요청을 거절했습니다 (HTTP %1)")).arg(httpStatus);
}
QString downloadFailed() { return translated(QT_TRANSLATE_NOOP("FailureReason", "내려받지 못했습니다")); }
QString checksumMismatch()
{
    return translated(QT_TRANSLATE_NOOP("FailureReason", "내려받은 파일의 체크섬이 맞지 않습니다"));
}
QString archiveUnreadable()
{
    return translated(QT_TRANSLATE_NOOP("FailureReason", "내려받은 파일의 압축을 풀 수 없습니다"));
}

QString ofCurl(const CurlFailure::Reading &reading)
{
    using Kind = CurlFailure::Kind;
    switch (reading.kind) {
    case Kind::unreachable: return unreachable();
    case Kind::noAnswer: return noAnswer();
    case Kind::notOnServer:
        return translated(QT_TRANSLATE_NOOP("FailureReason", "서버에 파일이 없습니다 (HTTP %1)")).arg(reading.httpStatus);
    case Kind::refused: return serverRefused(reading.httpStatus);
    case Kind::interrupted: return interrupted();
    case Kind::insecure: return insecureConnection();
    case Kind::cannotWrite:
        return translated(QT_TRANSLATE_NOOP("FailureReason", "내려받은 파일을 저장할 수 없습니다"));
    case Kind::other: break;
    }
    return downloadFailed();
}

QString of(const std::exception &failure)
{
    return explain(failure).headline;
}

QString of(std::exception_ptr failure)
{
    return explain(failure).headline;
}

QString of(const QString &text, const Context &context)
{
    return explain(text, context).headline;
}

Context contextOf(const QString &input, const QString &output)
{
    Context context;
    if (input.contains(QStringLiteral("://")))
        context.address = input;
    else
        context.file = input;
    if (!output.isEmpty())
        context.folder = QFileInfo(output).absolutePath();
    return context;
}

QString reasonAfter(const Explanation &explanation, const QString &named)
{
    const QString repeated = QStringLiteral(": ") + named;
    if (!named.isEmpty() && explanation.reason.endsWith(repeated))
        return explanation.reason.chopped(repeated.size());
    return explanation.reason;
}

QString toolTip(const Explanation &explanation)
{
    return explanation.detail.isEmpty() ? explanation.headline
                                        : explanation.headline + QStringLiteral("\n\n") + explanation.detail;
}

QString outputFolderUnwritable(const QString &folder)
{
    return QCoreApplication::translate("FailureReason", "출력 폴더에 쓸 수 없습니다") + QStringLiteral(": ") + folder;
}

QString startupFailed(const std::exception &failure)
{
    return QCoreApplication::translate("FailureReason", "Virelta Pro를 시작하지 못했습니다: %1").arg(of(failure));
}

} // namespace FailureReason
