#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

// The member names of an enumeration whose members are numbered from 0 in declaration order, and
// the forms built from them: the name ("warning"), the text form ("LogLevel.warning"), and look-ups
// by name (JSON forms) and by position (stored settings).
//
// No free `toString(E)` returning QString: Qt Test looks that name up for failure messages and
// expects a char pointer.
template<typename E, std::size_t N>
struct EnumNames {
    const char *enumeration;
    std::array<const char *, N> members;

    static constexpr std::size_t size() { return N; }

    QString name(E value) const { return QString::fromLatin1(members[static_cast<std::size_t>(value)]); }
    QString toString(E value) const { return QString::fromLatin1(enumeration) + QLatin1Char('.') + name(value); }

    std::optional<E> fromName(QStringView text) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (text == QLatin1StringView(members[i]))
                return static_cast<E>(i);
        }
        return std::nullopt;
    }

    std::optional<E> fromIndex(long long index) const
    {
        if (index < 0 || index >= static_cast<long long>(N))
            return std::nullopt;
        return static_cast<E>(index);
    }
};
