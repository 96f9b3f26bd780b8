#include "core/store/KeyValueStore.h"
#include "main/AppStartup.h"
#include "main/VireltaApp.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QtTest>

class TestAppStartup : public QObject {
    Q_OBJECT
private slots:
    void startsWithNoToolsOnThePath();
};

void TestAppStartup::startsWithNoToolsOnThePath()
{
    TestHome home;
    home.hideSystemTools();
    auto context = TestSupport::await(AppStartup::run(home.startupOptions()));
    QVERIFY(context);
    QCOMPARE(KeyValueStore::rootDirectory(), home.dataHome() + "/VireltaPro/store");

    VireltaApp root(*context);
    root.show();
    auto *title = root.findChild<QLabel *>("appTitle");
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Virelta Pro"));
}

QTEST_MAIN(TestAppStartup)
#include "tst_AppStartup.moc"
