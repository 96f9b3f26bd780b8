#pragma once

#include "UsageError.h"
#include "models/EnumTable.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The options and arguments of one command ("virelta convert", "virelta edit trim"): parsing,
// checked reading of values, and the help text. Every command has --help and --verbose.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // `command`: the words after "virelta" ("edit trim"); `synopsis`: what follows them in the
    // usage line ("FILE… [옵션]").
    CommandLine(QString command, QString synopsis, QString description);

    void addOption(const QCommandLineOption &option);
    // Shown under "인자" in the help text.
    void addArgument(const QString &name, const QString &description);

    // Parses the words after the command's name. Throws UsageError on an unknown option or a
    // missing value; false when help was asked for (print helpText()). Turns the diagnostic
    // console on for --verbose.
    bool parse(const QStringList &words);
    QString helpText() const;
    // The words after "virelta" that name this command ("edit trim").
    const QString &command() const { return _command; }

    bool isSet(const QString &name) const { return _parser.isSet(name); }
    std::optional<QString> value(const QString &name) const;
    QStringList positional() const { return _parser.positionalArguments(); }

    // Checked values: absent when the option is not given, UsageError when it does not read.
    std::optional<int> intValue(const QString &name, int min, int max) const;
    std::optional<double> realValue(const QString &name, double min, double max) const;
    // A rate with an optional "k" (thousands) or "M" (millions) suffix: "192k" is 192000, "2.5M"
    // 2500000; a fraction only with a suffix. `example` ends the refusal's text.
    std::optional<qint64> rateValue(const QString &name, qint64 min, qint64 max,
                                    const QString &example = QStringLiteral("192k")) const;
    template<TabledEnum E>
    std::optional<E> enumValue(const QString &name) const
    {
        const std::optional<QString> text = value(name);
        if (!text)
            return std::nullopt;
        if (const std::optional<E> member = enumFromName<E>(*text))
            return member;
        throw refused(name, *text, tr("가능한 값: ") + choices<E>());
    }
    // The member names of an enumeration, for help texts: "mp4, mkv, …".
    template<TabledEnum E>
    static QString choices()
    {
        QStringList names;
        for (const E member : enumValues<E>())
            names << enumName(member);
        return names.join(QStringLiteral(", "));
    }

    // "--{name}: '{value}'은(는) 쓸 수 없습니다 ({why})"
    static UsageError refused(const QString &name, const QString &value, const QString &why);

private:
    struct Argument {
        QString name;
        QString description;
    };

    QString _command;
    QString _synopsis;
    QString _description;
    QList<QCommandLineOption> _options;
    // --help and --verbose: every command has them, listed last.
    QList<QCommandLineOption> _commonOptions;
    QList<Argument> _arguments;
    QCommandLineParser _parser;
};
