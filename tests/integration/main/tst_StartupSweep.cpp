/*
 * Checks that one application start, through AppStartup, clears installation leftovers from the
 * tools and plugins folders of a fresh TestHome. Each folder is seeded with files that must stay
 * (tools, records, the user's notes) and with leftovers (an extraction folder, downloaded
 * archives, a staging folder). In one row a lock file naming a live `sleep` process is written
 * into both folders first; then every entry, leftovers included, must survive the start. In the
 * other row only the kept names may remain, with their contents unchanged.
 */
#include "core/StagingFolder.h"
#include "core/process/PlatformPaths.h"
#include "main/AppStartup.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>

// What a crashed installation left in the application's own folders goes at the next start; the
// tools, the plugins, their records and the user's own files stay, and so does everything while
// another live process installs there.
class TestStartupSweep : public QObject {
    Q_OBJECT
private slots:
    void startRemovesOnlyLeftovers_data();
    void startRemovesOnlyLeftovers();
};

namespace {

// Lists a folder's entries, hidden ones included and without "." and "..", to be compared whole
// against the expected name lists.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// An unreadable or missing file reads as an empty array, so a comparison against "kept" fails
// instead of the test stopping.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestStartupSweep::startRemovesOnlyLeftovers_data()
{
    // False: the leftovers belong to a crashed installation and must go. True: a live process
    // claims both folders, so nothing may be removed.
    QTest::addColumn<bool>("otherProcessInstalls");
    QTest::newRow("after a crash") << false;
    QTest::newRow("while another process installs") << true;
}

void TestStartupSweep::startRemovesOnlyLeftovers()
{
    QFETCH(bool, otherProcessInstalls);
    TestHome home;
    // Both folders are asked of PlatformPaths after the TestHome exists, so the test seeds the
    // same places the start-up sweep looks at.
    const QString tools = PlatformPaths::getToolsDirectory();
    const QString plugins = PlatformPaths::getPluginsDirectory();

    // The names that must be all that remains in the crash row, each written with the content
    // "kept" and read back at the end.
    const QStringList toolsKept{"ffmpeg", "ffmpeg.tar.xz.sha256", "notes.txt", "yt-dlp"};
    for (const QString &name : toolsKept)
        TestSupport::writeFile(tools + QLatin1Char('/') + name, "kept");
    // A half-extracted tool: the whole hidden folder, nested file included, is expected to go.
    TestSupport::writeFile(tools + QStringLiteral("/.ffprobe-extract/static/bin/ffprobe"), "part");
    // Downloaded archives and an unfinished download, 20000 bytes each, all of which count as
    // leftovers.
    for (const QString &name :
         {QStringLiteral("ffmpeg.tar.xz"), QStringLiteral("ffprobe.zip"), QStringLiteral("yt-dlp.download")})
        TestSupport::writeFile(tools + QLatin1Char('/') + name, QByteArray(20000, 'p'));

    const QStringList pluginsKept{"installed.json", "my-notes.txt", "whisper"};
    TestSupport::writeFile(plugins + QStringLiteral("/installed.json"), R"({"plugins":[]})");
    TestSupport::writeFile(plugins + QStringLiteral("/my-notes.txt"), "kept");
    TestSupport::writeFile(plugins + QStringLiteral("/whisper/bin/whisper"), "kept");
    // A plugin staging folder with a partial archive, the plugins folder's leftover.
    TestSupport::writeFile(plugins + QStringLiteral("/.staging-demucs-Ab12Cd/download.zip"), QByteArray(20000, 'p'));

    // A live process's claim, as QLockFile writes it: process id, program name, host name.
    QProcess other;
    // The sleeping process exists only to provide a live process id for the claim.
    if (otherProcessInstalls) {
        other.start(QStringLiteral("sleep"), QStringList{"600"});
        QVERIFY(other.waitForStarted());
        // With this machine's host name and a running process id, the lock reads as held by a live
        // process rather than as stale.
        const QByteArray claim =
            QByteArray::number(other.processId()) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        // Written under StagingFolder's own lock file name, in both folders, so both sweeps see
        // the claim.
        TestSupport::writeFile(tools + QLatin1Char('/') + StagingFolder::kLockFileName, claim);
        TestSupport::writeFile(plugins + QLatin1Char('/') + StagingFolder::kLockFileName, claim);
    }

    // buildOnly runs the start-up steps without a window; the sweep happens here.
    std::unique_ptr<AppContext> context = TestSupport::await(AppStartup::run(AppStartup::Options::buildOnly()));
    QVERIFY(context);

    // The claimant is killed only after the start, so its claim was live for the whole sweep.
    if (otherProcessInstalls) {
        other.kill();
        other.waitForFinished();
        // Everything survives, the lock file itself too.
        QCOMPARE(entries(tools),
                 (QStringList{".ffprobe-extract", ".staging.lock", "ffmpeg", "ffmpeg.tar.xz", "ffmpeg.tar.xz.sha256",
                              "ffprobe.zip", "notes.txt", "yt-dlp", "yt-dlp.download"}));
        QCOMPARE(entries(plugins),
                 (QStringList{".staging-demucs-Ab12Cd", ".staging.lock", "installed.json", "my-notes.txt", "whisper"}));
        return;
    }
    // Exact equality: every leftover is gone and nothing else is.
    QCOMPARE(entries(tools), toolsKept);
    QCOMPARE(entries(plugins), pluginsKept);
    for (const QString &name : toolsKept)
        QCOMPARE(readFile(tools + QLatin1Char('/') + name), QByteArray("kept"));
    // A file nested in a plugin's folder stays, so the plugin folder is not mistaken for a
    // leftover.
    QCOMPARE(readFile(plugins + QStringLiteral("/whisper/bin/whisper")), QByteArray("kept"));
    QCOMPARE(readFile(plugins + QStringLiteral("/installed.json")), QByteArray(R"({"plugins":[]})"));
}

QTEST_GUILESS_MAIN(TestStartupSweep)
#include "tst_StartupSweep.moc"
