/*
 * Checks how UiLanguage maps a single locale name to a language code, giving an empty text when it
 * knows none, and how it picks from the locale environment variables, falling back to "en".
 */
#include "core/UiLanguage.h"

#include <QtTest>
#include <optional>

// Which of the interface's languages a locale name or virelta's environment chooses.
class TestUiLanguage : public QObject {
    Q_OBJECT
private slots:
    void supported_data();
    void supported();
    void fromEnvironment_data();
    void fromEnvironment();
};

void TestUiLanguage::supported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::newRow("code") << "ja" << "ja";
    QTest::newRow("locale") << "ko_KR.UTF-8" << "ko";
    // Codeset and modifier are dropped, and only the language part counts.
    QTest::newRow("modifier") << "en_US.UTF-8@euro" << "en";
    QTest::newRow("tag") << "en-GB" << "en";
    // Case is ignored: "JA_JP" still gives "ja".
    QTest::newRow("upper case") << "JA_JP" << "ja";
    QTest::newRow("other") << "de_DE.UTF-8" << "";
    QTest::newRow("C") << "C.UTF-8" << "";
    // "kok" only starts with "ko", so it is not taken as Korean; the whole language part must
    // match.
    QTest::newRow("prefix only") << "kok_IN" << "";
    QTest::newRow("empty") << "" << "";
}

void TestUiLanguage::supported()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    QCOMPARE(UiLanguage::supported(name), language);
}

void TestUiLanguage::fromEnvironment_data()
{
    // LC_ALL, LC_MESSAGES, LANG, LANGUAGE (a null text: not set).
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("language");
    const QString unset;
    // With no variable set, the choice falls back to "en".
    QTest::newRow("nothing set") << QStringList{unset, unset, unset, unset} << "en";
    QTest::newRow("LANG ja") << QStringList{unset, unset, "ja_JP.UTF-8", unset} << "ja";
    QTest::newRow("LANG ko") << QStringList{unset, unset, "ko_KR.UTF-8", unset} << "ko";
    QTest::newRow("LC_MESSAGES over LANG") << QStringList{unset, "ko_KR.UTF-8", "en_US.UTF-8", unset} << "ko";
    QTest::newRow("LC_ALL over both") << QStringList{"ja_JP.UTF-8", "ko_KR.UTF-8", "en_US.UTF-8", unset} << "ja";
    // An empty LC_ALL counts as unset, so the lookup goes on to LANG and finds "ko".
    QTest::newRow("empty LC_ALL is not set") << QStringList{"", unset, "ko_KR.UTF-8", unset} << "ko";
    QTest::newRow("LANGUAGE first") << QStringList{unset, unset, "en_US.UTF-8", "ja:en"} << "ja";
    // LANGUAGE is a colon list: "de" and "fr" are skipped and "ko_KR" is the first entry that is
    // known.
    QTest::newRow("LANGUAGE's first known entry") << QStringList{unset, unset, "en_US.UTF-8", "de:fr:ko_KR"} << "ko";
    // When no LANGUAGE entry is known, the locale from LANG decides.
    QTest::newRow("LANGUAGE with none known") << QStringList{unset, unset, "ja_JP.UTF-8", "de:fr"} << "ja";
    // In the C or POSIX locale LANGUAGE is ignored altogether, so "en" is chosen even though
    // LANGUAGE holds a known code.
    QTest::newRow("LANGUAGE ignored in C") << QStringList{"C.UTF-8", unset, unset, "ko"} << "en";
    QTest::newRow("LANGUAGE ignored in POSIX") << QStringList{unset, unset, "POSIX", "ja"} << "en";
    QTest::newRow("another language") << QStringList{unset, unset, "de_DE.UTF-8", unset} << "en";
}

void TestUiLanguage::fromEnvironment()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, language);
    const char *names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    // An optional per variable, so that being unset and being set to empty can both be put back
    // exactly.
    QList<std::optional<QByteArray>> saved;
    for (int i = 0; i < 4; ++i) {
        saved << (qEnvironmentVariableIsSet(names[i]) ? std::optional(qgetenv(names[i])) : std::nullopt);
        // A null text unsets the variable, while an empty one sets it to empty; the "empty LC_ALL
        // is not set" row relies on that difference.
        if (variables[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], variables[i].toUtf8());
    }
    const QString chosen = UiLanguage::fromEnvironment();
    // The variables are restored before QCOMPARE, because a failing QCOMPARE returns from the
    // function and would leave this row's settings behind for the next rows.
    for (int i = 0; i < 4; ++i) {
        if (saved[i])
            qputenv(names[i], *saved[i]);
        else
            qunsetenv(names[i]);
    }
    QCOMPARE(chosen, language);
}

QTEST_GUILESS_MAIN(TestUiLanguage)
#include "tst_UiLanguage.moc"
