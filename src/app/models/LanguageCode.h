#pragma once

#include <QString>

// Language codes ("ko", "en") without a country part.
class LanguageCode {
public:
    // The current form of an outdated code of the language subtag registry ("iw" becomes "he",
    // "in" becomes "id"); any other code is returned as it is.
    static QString canonical(const QString &code);
};
