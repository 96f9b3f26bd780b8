/*
 * Checks that PlatformPaths places its data, tools, temp, config and plugin directories under the
 * locations TestHome sets up. It also checks that the tools and temp folders are created, and that
 * DirectoryException is thrown when the data location cannot be used.
 */
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using TestSupport::await;

class TestPlatformPaths : public QObject {
    Q_OBJECT
private slots:
    void directoriesFollowTheEnvironment();
    void unusableDataDirectoryIsAnError();
};

void TestPlatformPaths::directoriesFollowTheEnvironment()
{
    TestHome home;
    // The environment is read on each call, as the unset further down shows.
    QCOMPARE(PlatformPaths::getAppDataDirectory(), home.dataHome() + "/VireltaPro");
    QCOMPARE(PlatformPaths::getToolsDirectory(), home.dataHome() + "/VireltaPro/tools");
    QCOMPARE(PlatformPaths::getTempDirectory(), home.dataHome() + "/VireltaPro/temp");
    QCOMPARE(PlatformPaths::getConfigDirectory(), home.configHome() + "/VireltaPro");
    // The plugins folder sits under a different application folder from the rest.
    QCOMPARE(PlatformPaths::getPluginsDirectory(), home.dataHome() + "/Virelta/plugins");
    // Asking for the tools and temp paths creates both folders.
    QVERIFY(QDir(home.dataHome() + "/VireltaPro/tools").exists());
    QVERIFY(QDir(home.dataHome() + "/VireltaPro/temp").exists());

    // Without XDG_DATA_HOME the data lives under ~/.local/share.
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(PlatformPaths::getAppDataDirectory(), home.path() + "/.local/share/VireltaPro");
}

void TestPlatformPaths::unusableDataDirectoryIsAnError()
{
    TestHome home;
    // A plain file where the folder should be.
    TestSupport::writeFile(home.path() + "/blocked", "x");
    home.setEnv("XDG_DATA_HOME", home.path() + "/blocked");
    // A plain file where the data folder should be makes the data path lookup throw.
    QVERIFY_THROWS_EXCEPTION(DirectoryException, PlatformPaths::getAppDataDirectory());
    // The tool look-up does not fail because of it.
    QVERIFY(await(ToolLocator::standard().ffmpegPath()).has_value());
}

QTEST_GUILESS_MAIN(TestPlatformPaths)
#include "tst_PlatformPaths.moc"
