#include "CliProcess.h"

#include "support/TestHome.h"

#include <QRegularExpression>
#include <QtTest>

// virelta speaks the language the environment names: its help and a refusal in Korean, English
// and Japanese, taken from LANG alone as a desktop session sets it.
class TestCliLanguage : public QObject {
    Q_OBJECT
private slots:
    void init() { _home = std::make_unique<TestHome>(); }
    void cleanup() { _home.reset(); }

    void speaksTheEnvironmentsLanguage_data();
    void speaksTheEnvironmentsLanguage();

private:
    std::unique_ptr<TestHome> _home;
};

namespace {

const QRegularExpression kHangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}\\x{3131}-\\x{318E}]"));
const QRegularExpression kKana(QStringLiteral("[\\x{3040}-\\x{30FF}]"));

CliProcess::Result runIn(const QString &lang, const QStringList &arguments)
{
    CliProcess cli;
    cli.setEnvironment(QStringLiteral("LC_ALL"), QString());
    cli.setEnvironment(QStringLiteral("LC_MESSAGES"), QString());
    cli.setEnvironment(QStringLiteral("LANGUAGE"), QString());
    cli.setEnvironment(QStringLiteral("LANG"), lang);
    cli.start(arguments);
    return cli.finish();
}

// What a text in `language` has and has not: Korean has Hangul, Japanese has kana and no Hangul,
// English neither.
QString languageFault(const QString &language, const QString &text)
{
    const bool hangul = text.contains(kHangul);
    const bool kana = text.contains(kKana);
    if (language == QLatin1String("ko") && !hangul)
        return QStringLiteral("no Korean in: ") + text;
    if (language == QLatin1String("ja") && (hangul || !kana))
        return QStringLiteral("not Japanese: ") + text;
    if (language == QLatin1String("en") && (hangul || kana))
        return QStringLiteral("not English: ") + text;
    return QString();
}

} // namespace

void TestCliLanguage::speaksTheEnvironmentsLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::newRow("en_US") << "en_US.UTF-8" << "en";
    QTest::newRow("ja_JP") << "ja_JP.UTF-8" << "ja";
    QTest::newRow("ko_KR") << "ko_KR.UTF-8" << "ko";
}

void TestCliLanguage::speaksTheEnvironmentsLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, language);

    const CliProcess::Result help = runIn(lang, {QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains(QStringLiteral("  convert ")));
    QVERIFY2(languageFault(language, help.out).isEmpty(), qPrintable(languageFault(language, help.out)));

    const CliProcess::Result convertHelp = runIn(lang, {QStringLiteral("convert"), QStringLiteral("--help")});
    QCOMPARE(convertHelp.exitCode, 0);
    QVERIFY2(languageFault(language, convertHelp.out).isEmpty(), qPrintable(languageFault(language, convertHelp.out)));

    // A refused command: one line naming the file, in the same language.
    const QString missing = _home->path() + QStringLiteral("/missing.mp4");
    const CliProcess::Result refused = runIn(lang, {QStringLiteral("convert"), missing});
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(refused.errLines().size(), 1);
    QVERIFY(refused.err.contains(missing));
    QVERIFY2(languageFault(language, refused.err).isEmpty(), qPrintable(languageFault(language, refused.err)));
    QVERIFY(refused.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "tst_CliLanguage.moc"
