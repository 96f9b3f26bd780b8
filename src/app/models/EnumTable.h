#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>

// The texts of an enumeration live in one constexpr table per enumeration:
//
//   template<> struct EnumTable<VideoCodec> {
//       struct Row { const char *name; const char *displayName; ... };
//       static constexpr const char *typeName = "VideoCodec";
//       static constexpr std::array<Row, N> rows{...};   // one row per member, in member order
//   };
//
// Member order is stored (the preferences keep members by position), so rows must never be
// reordered; the JSON forms use `name`. Texts are UTF-8. Texts a user reads are marked
// QT_TRANSLATE_NOOP("{typeName}", …) in the table and translated where they are shown (enumText),
// never when the table is made, so they follow a change of language.
template<typename E>
struct EnumTable;

template<typename E>
concept TabledEnum = std::is_enum_v<E> && requires { EnumTable<E>::rows; EnumTable<E>::typeName; };

template<TabledEnum E>
constexpr const auto &enumRow(E value)
{
    return EnumTable<E>::rows[static_cast<std::size_t>(value)];
}

template<TabledEnum E>
constexpr int enumIndex(E value)
{
    return static_cast<int>(value);
}

template<TabledEnum E>
constexpr std::size_t enumCount()
{
    return EnumTable<E>::rows.size();
}

// Every member, in member order.
template<TabledEnum E>
constexpr auto enumValues()
{
    std::array<E, enumCount<E>()> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<E>(i);
    return values;
}

// The member name as written in JSON ("h264").
template<TabledEnum E>
QString enumName(E value)
{
    return QString::fromUtf8(enumRow(value).name);
}

// "{Enumeration}.{member}", the form log lines print ("VideoCodec.h264").
template<TabledEnum E>
QString toString(const E &value)
{
    return QString::fromUtf8(EnumTable<E>::typeName) + QLatin1Char('.') + enumName(value);
}

// QCOMPARE prints values with QTest::toString, found next to the function above by argument-
// dependent lookup; the two would be ambiguous. This overload is more constrained than both, so
// QCOMPARE on these enumerations compiles and prints the text form.
template<typename E>
concept TestPrintableEnum = TabledEnum<E> && (sizeof(E) > 0);

namespace QTest {
template<TestPrintableEnum E>
char *toString(const E &value)
{
    return qstrdup(::toString(value).toUtf8().constData());
}
} // namespace QTest

// One of the table's texts in the interface's language; texts that were not marked (codec names)
// come back as they are.
template<TabledEnum E>
QString enumText(const char *text)
{
    return QCoreApplication::translate(EnumTable<E>::typeName, text);
}

// The text the screens show.
template<TabledEnum E>
    requires requires(E e) { enumRow(e).displayName; }
QString displayName(E value)
{
    return enumText<E>(enumRow(value).displayName);
}

template<TabledEnum E>
std::optional<E> enumFromName(QStringView name)
{
    for (std::size_t i = 0; i < enumCount<E>(); ++i) {
        if (name == QString::fromUtf8(EnumTable<E>::rows[i].name))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

template<TabledEnum E>
std::optional<E> enumFromIndex(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= enumCount<E>())
        return std::nullopt;
    return static_cast<E>(index);
}
