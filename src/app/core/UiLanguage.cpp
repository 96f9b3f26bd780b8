/*
 * Maps locale names onto the three interface languages. supported cuts a name down to its language
 * code, and the desktop and environment lookups pass their locale names through it, falling back
 * to Korean or English.
 */
#include "core/UiLanguage.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

bool isPosixLocale(const QString &name)
{
    // Dropping the codeset and modifier makes "C.UTF-8" and "POSIX@x" both count as the POSIX
    // locale.
    const QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return base == QLatin1String("C") || base == QLatin1String("POSIX");
}

} // namespace

QString UiLanguage::supported(const QString &localeName)
{
    // "ja_JP.UTF-8@variant" and "en-GB" alike: the language is what comes before the first '_',
    // '-', '.' or '@'.
    QString language = localeName.trimmed().toLower();
    // E.g. "ja_JP.UTF-8" lowercases and cuts at '_' to "ja"; "en-GB" cuts at '-' to "en".
    const qsizetype end = language.indexOf(QRegularExpression(QStringLiteral("[_.@-]")));
    if (end >= 0)
        language.truncate(end);
    if (language == korean || language == english || language == japanese)
        return language;
    return QString();
}

QString UiLanguage::desktopDefault()
{
    // The "C" locale names no language (Qt may still list English for it).
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return korean;
    const QStringList languages = system.uiLanguages();
    const QString language = supported(languages.isEmpty() ? system.name() : languages.first());
    return language.isEmpty() ? korean : language;
}

QString UiLanguage::fromEnvironment()
{
    QString locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to an empty string is passed over like an unset one.
        locale = environment(name);
        if (!locale.isEmpty())
            break;
    }
    // LANGUAGE is read only when a locale is named and is not C or POSIX; its first supported
    // entry wins.
    if (!locale.isEmpty() && !isPosixLocale(locale)) {
        const QStringList preferred = environment("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString &entry : preferred) {
            if (const QString language = supported(entry); !language.isEmpty())
                return language;
        }
    }
    const QString language = supported(locale);
    // E.g. LANG=C lowercases to "c", which supported rejects, so the result is English.
    return language.isEmpty() ? english : language;
}
