#include "core/process/PlatformPaths.h"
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
    void toolsDirectoryWinsOverTheSystem();
    void fileWithoutExecuteBitIsNeverReturned();
    void ffprobeNextToFFmpegWins();
    void ffprobeFallsBackWhenNoSibling();
    void workingDirectoryToolsFolderIsSearched();
    void cacheHoldsUntilCleared();
    void availabilityText();
    void nothingFoundWhenToolsAreMissing();
};

void TestPlatformPaths::directoriesFollowTheEnvironment()
{
    TestHome home;
    QCOMPARE(PlatformPaths::getAppDataDirectory(), home.dataHome() + "/VireltaPro");
    QCOMPARE(PlatformPaths::getToolsDirectory(), home.dataHome() + "/VireltaPro/tools");
    QCOMPARE(PlatformPaths::getTempDirectory(), home.dataHome() + "/VireltaPro/temp");
    QCOMPARE(PlatformPaths::getConfigDirectory(), home.configHome() + "/VireltaPro");
    QCOMPARE(PlatformPaths::getPluginsDirectory(), home.dataHome() + "/Virelta/plugins");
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
    QVERIFY_THROWS_EXCEPTION(DirectoryException, PlatformPaths::getAppDataDirectory());
    // The tool look-up does not fail because of it.
    QVERIFY(await(PlatformPaths::getFFmpegPath()).has_value());
}

void TestPlatformPaths::toolsDirectoryWinsOverTheSystem()
{
    TestHome home;
    const QString tool = PlatformPaths::getToolsDirectory() + "/ffmpeg";
    TestSupport::writeFile(tool, "#!/bin/sh\n", true);
    QCOMPARE(await(PlatformPaths::getFFmpegPath()), std::optional(tool));
    const QString ytdlp = PlatformPaths::getToolsDirectory() + "/yt-dlp";
    TestSupport::writeFile(ytdlp, "#!/bin/sh\n", true);
    QCOMPARE(await(PlatformPaths::getYtDlpPath()), std::optional(ytdlp));
}

void TestPlatformPaths::fileWithoutExecuteBitIsNeverReturned()
{
    TestHome home;
    const QString tool = PlatformPaths::getToolsDirectory() + "/ffmpeg";
    TestSupport::writeFile(tool, "#!/bin/sh\n", false);
    QVERIFY(!PlatformPaths::isExecutable(tool));
    const auto found = await(PlatformPaths::getFFmpegPath());
    QVERIFY(found.has_value());
    QVERIFY(*found != tool);
    QVERIFY(!PlatformPaths::isExecutable(home.path())); // a folder is not a program
    QVERIFY(!PlatformPaths::isExecutable(home.path() + "/missing"));
}

void TestPlatformPaths::ffprobeNextToFFmpegWins()
{
    TestHome home;
    const QString tools = PlatformPaths::getToolsDirectory();
    TestSupport::writeFile(tools + "/ffmpeg", "#!/bin/sh\n", true);
    TestSupport::writeFile(tools + "/ffprobe", "#!/bin/sh\n", true);
    QCOMPARE(await(PlatformPaths::getFFprobePath()), std::optional(tools + "/ffprobe"));
}

void TestPlatformPaths::ffprobeFallsBackWhenNoSibling()
{
    TestHome home;
    const QString tools = PlatformPaths::getToolsDirectory();
    TestSupport::writeFile(tools + "/ffmpeg", "#!/bin/sh\n", true);
    const auto probe = await(PlatformPaths::getFFprobePath());
    QVERIFY(probe.has_value());
    QVERIFY(!probe->startsWith(tools));
    QVERIFY(PlatformPaths::isExecutable(*probe));
}

void TestPlatformPaths::workingDirectoryToolsFolderIsSearched()
{
    TestHome home;
    const QString previous = QDir::currentPath();
    const QString work = home.path() + "/work";
    TestSupport::writeFile(work + "/tools/yt-dlp", "#!/bin/sh\n", true);
    QDir::setCurrent(work);
    const auto found = await(PlatformPaths::getYtDlpPath());
    QDir::setCurrent(previous);
    QCOMPARE(found, std::optional(work + "/tools/yt-dlp"));
}

void TestPlatformPaths::cacheHoldsUntilCleared()
{
    TestHome home;
    const auto system = await(PlatformPaths::getFFmpegPath());
    QVERIFY(system.has_value());
    // A copy placed in the tools directory by other means is found only after the cache is emptied.
    const QString tool = PlatformPaths::getToolsDirectory() + "/ffmpeg";
    TestSupport::writeFile(tool, "#!/bin/sh\n", true);
    // Every cached look-up gives the path, not only the first.
    QCOMPARE(await(PlatformPaths::getFFmpegPath()), system);
    QCOMPARE(await(PlatformPaths::getFFmpegPath()), system);
    const auto probe = await(PlatformPaths::getFFprobePath());
    QVERIFY(probe.has_value());
    QCOMPARE(await(PlatformPaths::getFFprobePath()), probe);
    QCOMPARE(await(PlatformPaths::getFFprobePath()), probe);
    PlatformPaths::clearCache();
    QCOMPARE(await(PlatformPaths::getFFmpegPath()), std::optional(tool));
}

void TestPlatformPaths::availabilityText()
{
    BinaryAvailability only{std::nullopt, std::nullopt, QStringLiteral("/x/yt-dlp")};
    QCOMPARE(only.toString(), QStringLiteral("BinaryAvailability(ffmpeg: not found, ffprobe: not found, yt-dlp: /x/yt-dlp)"));
    QVERIFY(!only.hasFFmpeg() && only.hasYtDlp());

    TestHome home;
    const BinaryAvailability real = await(PlatformPaths::checkBinaryAvailability());
    QVERIFY(real.hasFFmpeg() && real.hasFFprobe() && real.hasYtDlp());
}

void TestPlatformPaths::nothingFoundWhenToolsAreMissing()
{
    TestHome home;
    home.hideSystemTools();
    const BinaryAvailability none = TestSupport::await(PlatformPaths::checkBinaryAvailability());
    QCOMPARE(none.toString(), QStringLiteral("BinaryAvailability(ffmpeg: not found, ffprobe: not found, yt-dlp: not found)"));

    // A tool on PATH only is found through `which`; ~/.local/bin is searched before it.
    TestSupport::writeFile(home.binDirectory() + "/yt-dlp", "#!/bin/sh\n", true);
    QCOMPARE(await(PlatformPaths::getYtDlpPath()), std::optional(home.binDirectory() + "/yt-dlp"));
    PlatformPaths::clearCache();
    TestSupport::writeFile(home.path() + "/.local/bin/yt-dlp", "#!/bin/sh\n", true);
    QCOMPARE(await(PlatformPaths::getYtDlpPath()), std::optional(home.path() + "/.local/bin/yt-dlp"));
}

QTEST_GUILESS_MAIN(TestPlatformPaths)
#include "tst_PlatformPaths.moc"
