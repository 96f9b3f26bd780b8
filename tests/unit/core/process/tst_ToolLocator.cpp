/*
 * Exercises ToolLocator, which looks up ffmpeg, ffprobe and yt-dlp asynchronously, read here
 * through await, and caches each answer. The tests write executables inside a TestHome and check
 * the order of places searched: a custom path while it is an executable file, then the tools
 * directory, then system places. A tools folder in the working directory is never used. ffprobe is
 * taken beside the chosen ffmpeg when one is there. Several tests need real copies of the tools
 * outside the test home, since they assert that a fallback was found.
 */
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using TestSupport::await;

// Each test has a locator of its own, as each application context has.
class TestToolLocator : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and sets the search directories and both custom paths back to
    // std::nullopt, so a setting made by one test does not carry into the next.
    void init()
    {
        _locator.setSystemSearchDirectories(std::nullopt);
        _locator.setCustomFFmpegPath(std::nullopt);
        _locator.setCustomYtDlpPath(std::nullopt);
    }

    void toolsDirectoryWinsOverTheSystem();
    void fileWithoutExecuteBitIsNeverReturned();
    void ffprobeNextToFFmpegWins();
    void ffprobeFallsBackWhenNoSibling();
    void workingDirectoryToolsFolderIsNeverRun();
    void customPathComesFirstWhileItIsAProgram();
    void cacheHoldsUntilCleared();
    void availabilityText();
    void nothingFoundWhenToolsAreMissing();

private:
    ToolLocator _locator;
};

void TestToolLocator::toolsDirectoryWinsOverTheSystem()
{
    TestHome home;
    // The third argument of writeFile marks the file executable; with it, the tools-directory copy
    // is preferred for both ffmpeg and yt-dlp.
    const QString tool = PlatformPaths::getToolsDirectory() + "/ffmpeg";
    TestSupport::writeFile(tool, "#!/bin/sh\n", true);
    QCOMPARE(await(_locator.ffmpegPath()), std::optional(tool));
    const QString ytdlp = PlatformPaths::getToolsDirectory() + "/yt-dlp";
    TestSupport::writeFile(ytdlp, "#!/bin/sh\n", true);
    QCOMPARE(await(_locator.ytDlpPath()), std::optional(ytdlp));
}

void TestToolLocator::fileWithoutExecuteBitIsNeverReturned()
{
    TestHome home;
    const QString tool = PlatformPaths::getToolsDirectory() + "/ffmpeg";
    TestSupport::writeFile(tool, "#!/bin/sh\n", false);
    QVERIFY(!ToolLocator::isExecutable(tool));
    // The non-executable copy is skipped rather than failing the look-up, so some other ffmpeg
    // must still be found.
    const auto found = await(_locator.ffmpegPath());
    QVERIFY(found.has_value());
    QVERIFY(*found != tool);
    QVERIFY(!ToolLocator::isExecutable(home.path())); // a folder is not a program
    QVERIFY(!ToolLocator::isExecutable(home.path() + "/missing"));
}

void TestToolLocator::ffprobeNextToFFmpegWins()
{
    TestHome home;
    const QString tools = PlatformPaths::getToolsDirectory();
    TestSupport::writeFile(tools + "/ffmpeg", "#!/bin/sh\n", true);
    TestSupport::writeFile(tools + "/ffprobe", "#!/bin/sh\n", true);
    // With both files written, ffprobePath returns the sibling of the tools-directory ffmpeg.
    QCOMPARE(await(_locator.ffprobePath()), std::optional(tools + "/ffprobe"));
}

void TestToolLocator::ffprobeFallsBackWhenNoSibling()
{
    TestHome home;
    const QString tools = PlatformPaths::getToolsDirectory();
    TestSupport::writeFile(tools + "/ffmpeg", "#!/bin/sh\n", true);
    // Without an ffprobe beside the tools-directory ffmpeg, the answer comes from somewhere else
    // and is itself executable.
    const auto probe = await(_locator.ffprobePath());
    QVERIFY(probe.has_value());
    QVERIFY(!probe->startsWith(tools));
    QVERIFY(ToolLocator::isExecutable(*probe));
}

void TestToolLocator::workingDirectoryToolsFolderIsNeverRun()
{
    // A downloaded archive or a cloned repository with a tools/ folder must not plant a program.
    TestHome home;
    const QString previous = QDir::currentPath();
    const QString work = home.path() + "/work";
    TestSupport::writeFile(work + "/tools/yt-dlp", "#!/bin/sh\n", true);
    TestSupport::writeFile(work + "/tools/ffmpeg", "#!/bin/sh\n", true);
    QDir::setCurrent(work);
    const auto ytDlp = await(_locator.ytDlpPath());
    const auto ffmpeg = await(_locator.ffmpegPath());
    // The working directory is restored before any check, because a failing QVERIFY returns from
    // the function and would leave the process in the test folder.
    QDir::setCurrent(previous);
    QVERIFY(ytDlp && ffmpeg);
    QVERIFY2(!ytDlp->startsWith(work), qPrintable(*ytDlp));
    QVERIFY2(!ffmpeg->startsWith(work), qPrintable(*ffmpeg));
}

void TestToolLocator::customPathComesFirstWhileItIsAProgram()
{
    TestHome home;
    const QString custom = home.path() + "/mine/ffmpeg";
    TestSupport::writeFile(custom, "#!/bin/sh\n", true);
    TestSupport::writeFile(home.path() + "/mine/ffprobe", "#!/bin/sh\n", true);
    // The system answer is looked up first, so it sits in the cache when the custom path is set.
    const auto system = await(_locator.ffmpegPath());
    QVERIFY(system && *system != custom);

    // Taken at once, the cache of the earlier look-up notwithstanding; its ffprobe follows.
    _locator.setCustomFFmpegPath(custom);
    QCOMPARE(await(_locator.ffmpegPath()), std::optional(custom));
    QCOMPARE(await(_locator.ffprobePath()), std::optional(home.path() + "/mine/ffprobe"));

    // A file that lost its execute bit is passed over, not an error.
    QFile::setPermissions(custom, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(await(_locator.ffmpegPath()), system);

    // Clearing restores the usual search; so does an empty text.
    QFile::setPermissions(custom, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    _locator.setCustomFFmpegPath(QString());
    QCOMPARE(await(_locator.ffmpegPath()), system);
    _locator.setCustomFFmpegPath(std::nullopt);
    QCOMPARE(await(_locator.ffmpegPath()), system);

    // yt-dlp has its own; a folder is not a program.
    _locator.setCustomYtDlpPath(home.path() + "/mine");
    const auto ytDlp = await(_locator.ytDlpPath());
    QVERIFY(ytDlp && *ytDlp != home.path() + "/mine");
    TestSupport::writeFile(home.path() + "/mine/yt-dlp", "#!/bin/sh\n", true);
    _locator.setCustomYtDlpPath(home.path() + "/mine/yt-dlp");
    QCOMPARE(await(_locator.ytDlpPath()), std::optional(home.path() + "/mine/yt-dlp"));
}

void TestToolLocator::cacheHoldsUntilCleared()
{
    TestHome home;
    const auto system = await(_locator.ffmpegPath());
    QVERIFY(system.has_value());
    // A copy placed in the tools directory by other means is found only after the cache is emptied.
    const QString tool = PlatformPaths::getToolsDirectory() + "/ffmpeg";
    TestSupport::writeFile(tool, "#!/bin/sh\n", true);
    // Every cached look-up gives the path, not only the first.
    QCOMPARE(await(_locator.ffmpegPath()), system);
    QCOMPARE(await(_locator.ffmpegPath()), system);
    const auto probe = await(_locator.ffprobePath());
    QVERIFY(probe.has_value());
    QCOMPARE(await(_locator.ffprobePath()), probe);
    QCOMPARE(await(_locator.ffprobePath()), probe);
    // After clearCache the search runs again, and the tools-directory copy written above now wins
    // over the earlier system answer.
    _locator.clearCache();
    QCOMPARE(await(_locator.ffmpegPath()), std::optional(tool));
}

void TestToolLocator::availabilityText()
{
    // The three fields are ffmpeg, ffprobe and yt-dlp in that order, as the expected text shows;
    // std::nullopt prints as not found.
    BinaryAvailability only{std::nullopt, std::nullopt, QStringLiteral("/x/yt-dlp")};
    QCOMPARE(only.toString(), QStringLiteral("BinaryAvailability(ffmpeg: not found, ffprobe: not found, yt-dlp: /x/yt-dlp)"));
    QVERIFY(!only.hasFFmpeg() && only.hasYtDlp());

    TestHome home;
    // Needs all three tools installed on the machine running the tests.
    const BinaryAvailability real = await(_locator.checkBinaryAvailability());
    QVERIFY(real.hasFFmpeg() && real.hasFFprobe() && real.hasYtDlp());
}

void TestToolLocator::nothingFoundWhenToolsAreMissing()
{
    TestHome home;
    // Hiding the system tools and giving an empty search-directory list leaves nowhere to look, so
    // all three come back not found.
    home.hideSystemTools();
    _locator.setSystemSearchDirectories(QStringList());
    const BinaryAvailability none = TestSupport::await(_locator.checkBinaryAvailability());
    QCOMPARE(none.toString(), QStringLiteral("BinaryAvailability(ffmpeg: not found, ffprobe: not found, yt-dlp: not found)"));

    // A tool on PATH only is found through `which`; ~/.local/bin is searched before it.
    TestSupport::writeFile(home.binDirectory() + "/yt-dlp", "#!/bin/sh\n", true);
    QCOMPARE(await(_locator.ytDlpPath()), std::optional(home.binDirectory() + "/yt-dlp"));
    // The yt-dlp answer from PATH is cached, so the cache is emptied before the ~/.local/bin copy
    // can be found.
    _locator.clearCache();
    TestSupport::writeFile(home.path() + "/.local/bin/yt-dlp", "#!/bin/sh\n", true);
    QCOMPARE(await(_locator.ytDlpPath()), std::optional(home.path() + "/.local/bin/yt-dlp"));
}

QTEST_GUILESS_MAIN(TestToolLocator)
#include "tst_ToolLocator.moc"
