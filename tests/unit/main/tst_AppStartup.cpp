/*
 * Runs the real start-up in a throwaway home with the system tools hidden. It checks that run
 * still yields a context and roots the key-value store under the home's data directory. It also
 * checks that the window built from that context shows its main window.
 */
#include "core/store/KeyValueStore.h"
#include "main/AppStartup.h"
#include "main/VireltaApp.h"
#include "pages/window/MainWindow.h"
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
    // The window opens on its home, the main window, even with every tool missing.
    QCOMPARE(root.windowTitle(), QStringLiteral("Virelta Pro"));
    QVERIFY(root.home());
    QVERIFY(root.home()->isVisible());
}

QTEST_MAIN(TestAppStartup)
#include "tst_AppStartup.moc"
