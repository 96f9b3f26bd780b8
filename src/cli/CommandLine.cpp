/*
 * Wraps a QCommandLineParser for one command. Each option goes both to the parser and to a list
 * kept for the help text, and --help and --verbose are added at construction. parse must run
 * before any value is read. The value readers give nothing for an absent option and throw a
 * UsageError from refused for text that does not read or lies out of range.
 */
#include "CommandLine.h"

#include "TerminalText.h"

#include <QLoggingCategory>
#include <cmath>

namespace {

const QString kHelp = QStringLiteral("help");
const QString kVerbose = QStringLiteral("verbose");

QString optionNames(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QStringLiteral(" <%1>").arg(option.valueName());
    return text;
}

} // namespace

CommandLine::CommandLine(QString command, QString synopsis, QString description)
    : _command(std::move(command)), _synopsis(std::move(synopsis)), _description(std::move(description))
{
    // "-abc" is never three options: every short option here takes a value or stands alone.
    _parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    _commonOptions << QCommandLineOption(QStringList() << QStringLiteral("h") << kHelp, tr("이 도움말을 보여 줍니다"))
                   << QCommandLineOption(kVerbose, tr("진단 메시지를 표준 오류에 함께 씁니다"));
    _parser.addOptions(_commonOptions);
}

void CommandLine::addOption(const QCommandLineOption &option)
{
    _options.append(option);
    _parser.addOption(option);
}

void CommandLine::addArgument(const QString &name, const QString &description)
{
    _arguments.append(Argument{name, description});
}

bool CommandLine::parse(const QStringList &words)
{
    // The parser takes its first word as the program name, so one is put in front; an unknown
    // option or a missing value becomes a UsageError with the parser's own error text.
    if (!_parser.parse(QStringList() << QStringLiteral("virelta") << words))
        throw UsageError(_parser.errorText());
    // Help returns before the --verbose filter is set, so asking for help leaves the diagnostic
    // setting as it was.
    if (_parser.isSet(kHelp))
        return false;
    // The diagnostic console is for developers; a user asks for it.
    QLoggingCategory::setFilterRules(_parser.isSet(kVerbose) ? QStringLiteral("virelta.diag=true")
                                                             : QStringLiteral("virelta.diag=false"));
    return true;
}

QString CommandLine::helpText() const
{
    QString text = tr("사용법: virelta %1 %2\n\n%3\n").arg(_command, _synopsis, _description);
    // The command's own options come first, then the common ones, so --help and --verbose are
    // listed last.
    const QList<QCommandLineOption> options = _options + _commonOptions;
    int width = 0;
    for (const QCommandLineOption &option : options)
        width = std::max(width, TerminalText::columns(optionNames(option)));
    for (const Argument &argument : _arguments)
        width = std::max(width, TerminalText::columns(argument.name));
    // The widest name in terminal columns, plus a two-column gap, gives one column for arguments
    // and options alike: a widest name of 14 pads every name to 16.
    width += 2;
    if (!_arguments.isEmpty()) {
        text += tr("\n인자:\n");
        for (const Argument &argument : _arguments)
            text += QStringLiteral("  ") + TerminalText::pad(argument.name, width) + argument.description + QLatin1Char('\n');
    }
    text += tr("\n옵션:\n");
    for (const QCommandLineOption &option : options)
        text += QStringLiteral("  ") + TerminalText::pad(optionNames(option), width) + option.description() + QLatin1Char('\n');
    return text;
}

std::optional<QString> CommandLine::value(const QString &name) const
{
    if (!_parser.isSet(name))
        return std::nullopt;
    return _parser.value(name);
}

std::optional<int> CommandLine::intValue(const QString &name, int min, int max) const
{
    const std::optional<QString> text = value(name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Surrounding spaces are ignored, and the bounds are inclusive.
    const int number = text->trimmed().toInt(&ok);
    if (!ok || number < min || number > max)
        throw refused(name, *text, tr("%1부터 %2 사이의 정수").arg(min).arg(max));
    return number;
}

std::optional<double> CommandLine::realValue(const QString &name, double min, double max) const
{
    const std::optional<QString> text = value(name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double number = text->trimmed().toDouble(&ok);
    // Infinite and not-a-number values are refused along with anything out of range.
    if (!ok || !std::isfinite(number) || number < min || number > max)
        throw refused(name, *text, tr("%1부터 %2 사이의 수").arg(min).arg(max));
    return number;
}

std::optional<qint64> CommandLine::rateValue(const QString &name, qint64 min, qint64 max, const QString &example) const
{
    const std::optional<QString> text = value(name);
    if (!text)
        return std::nullopt;
    QString digits = text->trimmed();
    double scale = 1.0;
    // Either case works: k scales by a thousand, m by a million.
    if (digits.endsWith(QLatin1Char('k'), Qt::CaseInsensitive)) {
        digits.chop(1);
        scale = 1e3;
    } else if (digits.endsWith(QLatin1Char('m'), Qt::CaseInsensitive)) {
        digits.chop(1);
        scale = 1e6;
    }
    bool ok = false;
    const double number = digits.toDouble(&ok);
    const double rate = std::round(number * scale);
    // Without a suffix the number must be whole. With one, the product is rounded: "1.5k" gives
    // 1500 and "2.5M" gives 2500000, while a bare "1.5" is refused.
    const bool whole = scale > 1.0 || number == std::floor(number);
    if (!ok || !std::isfinite(number) || !whole || rate < double(min) || rate > double(max))
        throw refused(name, *text, tr("%1부터 %2 사이, 예: %3").arg(min).arg(max).arg(example));
    return static_cast<qint64>(rate);
}

// Returned rather than thrown, so callers write throw refused(…).
UsageError CommandLine::refused(const QString &name, const QString &value, const QString &why)
{
    return UsageError(tr("--%1: '%2'은(는) 쓸 수 없습니다 (%3)").arg(name, value, why));
}
