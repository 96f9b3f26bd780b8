#include "main/AppStartup.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtTest>

// Start-up goes on when the plugin manager cannot start, and says why on the console.
class TestAppStartupPluginGuard : public QObject {
    Q_OBJECT
private slots:
    void goesOnWithoutPlugins();
};

void TestAppStartupPluginGuard::goesOnWithoutPlugins()
{
    TestHome home;
    home.hideSystemTools();
    // The plugin directory's parent is a file, so the plugin directory cannot be created.
    TestSupport::writeFile(home.dataHome() + QStringLiteral("/Virelta"), "a file, not a folder");
    // The console is silenced for tests through the environment, which outranks filter rules.
    static QLoggingCategory::CategoryFilter previous = nullptr;
    previous = QLoggingCategory::installFilter([](QLoggingCategory *category) {
        if (previous)
            previous(category);
        if (qstrcmp(category->categoryName(), "virelta.diag") == 0)
            category->setEnabled(QtDebugMsg, true);
    });
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[AppStartup\\.run\\] 플러그인 매니저 초기화 실패: .+")));

    auto context = TestSupport::await(AppStartup::run(home.startupOptions()));
    QVERIFY(context);
    QVERIFY(!context->isPluginManagerInitialized());
}

QTEST_GUILESS_MAIN(TestAppStartupPluginGuard)
#include "tst_AppStartupPluginGuard.moc"
