#pragma once

#include <QString>

// The interface's languages: Korean (the source texts), English and Japanese, by their ISO 639-1
// codes. The window takes its language from the "locale" setting, `virelta` from the environment.
namespace UiLanguage {

inline const QString korean = QStringLiteral("ko");
inline const QString english = QStringLiteral("en");
inline const QString japanese = QStringLiteral("ja");

// "ko", "en" or "ja" for a language code or locale name of one of them ("ja", "ja_JP.UTF-8",
// "en-GB"); empty for anything else.
QString supported(const QString &localeName);

// The window's language when none is stored: the desktop's when it is one of the three, else
// Korean.
QString desktopDefault();

// virelta's language, read from the environment as gettext does: the first of LC_ALL, LC_MESSAGES
// and LANG that is set names the locale; unless that is "C" or "POSIX", LANGUAGE's list is tried
// first. English when none of them names one of the three.
QString fromEnvironment();

} // namespace UiLanguage
