/*
 * These tests cover RunLedger, which notes per job the paths a process makes so that a later start
 * can remove what a killed process left behind. The tests run this program again as a child that
 * keeps a ledger and obeys one tab-separated command per stdin line. LedgerProcess drives that
 * child: it reads the ledger path from the first "ready" line, then reads one answer line per
 * command. A child is killed to leave its ledger behind, and RunLedger::recover, run in the test
 * process or in a child, removes what qualifies and returns how many it removed.
 */
#include "core/OutputFile.h"
#include "services/DownloadWorkFolder.h"
#include "services/RunLedger.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QUuid>
#include <QtTest>

namespace {

// Set in the environment of this program run again as another process that keeps a ledger.
constexpr char kChildSwitch[] = "VIRELTA_TEST_LEDGER_PROCESS";

// A random UUID without braces, used both as a job id and as the task id that part-file and
// work-folder names carry.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Parent folders are made first; true only when the file opened and all four bytes were written.
bool makeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("data") == 4;
}

// Whether anything is at `path`, a link (even a dangling one) included.
bool present(const QString &path)
{
    // QFileInfo::exists follows links, so a dangling link gives false there; isSymLink still
    // reports it.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Everything in the ledger folder.
QStringList ledgerFolder()
{
    // Hidden and System entries are included so lock files and dangling links count too; sorting
    // by name keeps comparisons with filesOf in a fixed order, ".json" before ".lock".
    return QDir(RunLedger::directory())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The ledger and lock file names of the ledger `ledgerPath`.
QStringList filesOf(const QString &ledgerPath)
{
    // completeBaseName drops only the last suffix, so "a.b.json" gives "a.b" and the lock name is
    // built from the same base.
    const QString base = QFileInfo(ledgerPath).completeBaseName();
    return QStringList() << base + QStringLiteral(".json") << base + QStringLiteral(".lock");
}

// The other side of a run: this program again, keeping a ledger and obeying one command a line
// ("record\t{job}\t{path}", "release\t{job}", "recover"), each answered with one line.
int ledgerProcessMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RunLedger ledger;
    QTextStream out(stdout);
    QTextStream in(stdin);
    // The ledger path goes to the parent on the first line, where the LedgerProcess constructor
    // reads it.
    out << "ready\t" << ledger.filePath() << Qt::endl;
    QString line;
    // readLineInto returns false at end of input, so closing the child's stdin ends the loop and
    // the ledger's destructor runs on return.
    while (in.readLineInto(&line)) {
        const QStringList words = line.split(QLatin1Char('\t'));
        // QStringList::value gives an empty string for a missing field, so a short line acts with
        // empty fields instead of indexing past the list.
        if (words.value(0) == QStringLiteral("record"))
            ledger.record(words.value(1), words.value(2));
        else if (words.value(0) == QStringLiteral("release"))
            ledger.release(words.value(1));
        else if (words.value(0) == QStringLiteral("recover")) {
            // recover answers with its count in place of "done"; continue skips the "done" line so
            // every command gets exactly one answer line.
            out << RunLedger::recover() << Qt::endl;
            continue;
        }
        // Unknown commands are also answered "done".
        out << "done" << Qt::endl;
    }
    return 0;
}

// Drives one ledger process from the test.
class LedgerProcess {
public:
    // With no working directory the child inherits the test's own; killedRunIsCleanedUp passes the
    // output folder so a bare recorded name resolves there.
    explicit LedgerProcess(const QString &workingDirectory = QString())
    {
        if (!workingDirectory.isEmpty())
            _process.setWorkingDirectory(workingDirectory);
        // kChildSwitch is set in the child's environment, and the test main then runs
        // ledgerProcessMain instead of the tests.
        TestSupport::startSelfAsChild(_process, kChildSwitch);
        // The first answer is "ready", a tab, then the ledger path; section 1 takes what follows
        // the tab, and it is empty if the child never answered.
        _ledgerPath = answer().section(QLatin1Char('\t'), 1);
    }
    // A child still running when the object goes, such as after a failed check returns early, is
    // killed so that no process outlives the test.
    ~LedgerProcess()
    {
        if (_process.state() != QProcess::NotRunning)
            crash();
    }
    // Copies are not allowed, because the object owns one child process.
    LedgerProcess(const LedgerProcess &) = delete;
    LedgerProcess &operator=(const LedgerProcess &) = delete;

    const QString &ledgerPath() const { return _ledgerPath; }

    bool record(const QString &jobId, const QString &path)
    {
        ask(QStringLiteral("record\t") + jobId + QLatin1Char('\t') + path);
        // True only when the child answered "done"; a child that has gone gives an empty answer
        // and so false.
        return answer() == QStringLiteral("done");
    }
    bool release(const QString &jobId)
    {
        ask(QStringLiteral("release\t") + jobId);
        return answer() == QStringLiteral("done");
    }
    // The newline ends the line the child waits for; nothing waits here, so answer() must follow
    // to read the reply.
    void ask(const QString &command) { _process.write((command + QLatin1Char('\n')).toUtf8()); }
    // The next line of answer; empty when the process has gone.
    QString answer()
    {
        // Waits until a whole line is buffered, since data can arrive part of a line at a time; it
        // stops when a 60 s wait sees nothing or the process has ended.
        while (!_process.canReadLine() && _process.waitForReadyRead(60000)) { }
        QString line = QString::fromUtf8(_process.readLine());
        // Only a trailing newline is removed; a last line cut short is returned as it is.
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        return line;
    }

    // SIGKILL: no destructor and no clean-up run, as after a crash or a power cut.
    bool crash()
    {
        _process.kill();
        // Reaped once finished, so its pid is no longer a live process.
        return _process.waitForFinished(60000);
    }
    // A normal end: the ledger's destructor runs.
    bool finish()
    {
        // Closing stdin ends the child's read loop; success needs a normal exit with code 0 within
        // 60 s.
        _process.closeWriteChannel();
        return _process.waitForFinished(60000) && _process.exitStatus() == QProcess::NormalExit &&
               _process.exitCode() == 0;
    }

private:
    QProcess _process;
    QString _ledgerPath;
};

} // namespace

class TestRunLedger : public QObject {
    Q_OBJECT
private slots:
    void killedRunIsCleanedUp();
    void onlyWhatAJobMakesIsRemoved_data();
    void onlyWhatAJobMakesIsRemoved();
    void releasedJobIsNotRecovered();
    void ledgerFileFollowsRecordAndRelease();
    void unreadableLedgerIsSetAside_data();
    void unreadableLedgerIsSetAside();
    void simultaneousRecoveriesRemoveEachOnce();
};

void TestRunLedger::killedRunIsCleanedUp()
{
    TestHome home;
    const QDir out(home.path() + QStringLiteral("/out"));
    const QString partFile = OutputFile::partPathFor(out.filePath(QStringLiteral("clip.mp4")), newId());
    QVERIFY(makeFile(partFile));
    const DownloadWorkFolder workFolder(out.path(), newId());
    QVERIFY(workFolder.create());
    QVERIFY(makeFile(workFolder.partsPath() + QStringLiteral("/clip.f137.mp4.part")));
    // A link inside the work folder to a folder of the user's goes as a link, never followed.
    const QString elsewhere = home.path() + QStringLiteral("/elsewhere");
    QVERIFY(makeFile(elsewhere + QStringLiteral("/keep.mp4")));
    QVERIFY(QFile::link(elsewhere, workFolder.path() + QStringLiteral("/link")));
    // Recorded by a relative name, in the process's own working folder.
    const QString relativePart = OutputFile::partPathFor(out.filePath(QStringLiteral("relative.mp4")), newId());
    QVERIFY(makeFile(relativePart));
    // Recorded, but no name a job gives.
    const QString similar = out.filePath(QStringLiteral("clip.virelta-part.mp4"));
    QVERIFY(makeFile(similar));
    // A part file nobody recorded.
    const QString unlisted = OutputFile::partPathFor(out.filePath(QStringLiteral("other.mp4")), newId());
    QVERIFY(makeFile(unlisted));
    // Recorded, never made.
    const QString neverMade = OutputFile::partPathFor(out.filePath(QStringLiteral("never.mp4")), newId());

    // This process is started first and kept alive through the recovery, so its ledger and its
    // job's file must survive.
    LedgerProcess live;
    const QString livePart = OutputFile::partPathFor(out.filePath(QStringLiteral("live.mp4")), newId());
    QVERIFY(makeFile(livePart));
    QVERIFY(live.record(newId(), livePart));

    // Started in the output folder, so the bare file name recorded below points at relativePart.
    LedgerProcess crashed(out.path());
    QVERIFY(crashed.record(newId(), partFile));
    QVERIFY(crashed.record(newId(), workFolder.path()));
    QVERIFY(crashed.record(newId(), QFileInfo(relativePart).fileName()));
    QVERIFY(crashed.record(newId(), similar));
    // neverMade does not exist; recovery must neither fail on it nor count it.
    QVERIFY(crashed.record(newId(), neverMade));
    QVERIFY(QFile::exists(crashed.ledgerPath()));
    QVERIFY(crashed.crash());

    // 3 counts partFile, the work folder with its contents and link, and relativePart; similar is
    // skipped for its name, and neverMade and the live job's file are not counted.
    QCOMPARE(RunLedger::recover(), 3);
    QVERIFY(!present(partFile));
    QVERIFY(!present(workFolder.path()));
    QVERIFY(!present(relativePart));
    QVERIFY(QFile::exists(elsewhere + QStringLiteral("/keep.mp4")));
    QVERIFY(QFile::exists(similar));
    QVERIFY(QFile::exists(unlisted));
    // The running process keeps its ledger and its job's file.
    QVERIFY(QFile::exists(livePart));
    // Only the live ledger and its lock remain, so the crashed ledger and its lock were deleted
    // after recovery.
    QCOMPARE(ledgerFolder(), filesOf(live.ledgerPath()));

    // Ended normally, it leaves nothing for the next start.
    QVERIFY(live.finish());
    // The destructor removed both the ledger file and its lock.
    QCOMPARE(ledgerFolder(), QStringList());
    QCOMPARE(RunLedger::recover(), 0);
    // A normal end removes no recorded file.
    QVERIFY(QFile::exists(livePart));
}

void TestRunLedger::onlyWhatAJobMakesIsRemoved_data()
{
    QTest::addColumn<QString>("name");
    // "file", "folder" (with contents), "link to file" or "link to folder" (to something of the
    // user's elsewhere).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");

    // One task id for every row, so each part name and the work-folder name carry the same id.
    const QString id = newId();
    // Only the file name is kept; "/out/" is a placeholder folder, and the test function puts the
    // name in its own home.
    const auto part = [&](const QString &target) {
        return QFileInfo(OutputFile::partPathFor(QStringLiteral("/out/") + target, id)).fileName();
    };
    const QString work = QFileInfo(DownloadWorkFolder(QStringLiteral("/out"), id).path()).fileName();

    QTest::newRow("part file") << part(QStringLiteral("clip.mp4")) << "file" << true;
    QTest::newRow("part file, no extension") << part(QStringLiteral("clip")) << "file" << true;
    QTest::newRow("part file of a hidden name") << part(QStringLiteral(".clip")) << "file" << true;
    QTest::newRow("part file, dots and spaces") << part(QStringLiteral("my clip.v2.final.mkv")) << "file" << true;
    QTest::newRow("part file, Korean name") << part(QStringLiteral("영상 1.mp4")) << "file" << true;
    QTest::newRow("work folder") << work << "folder" << true;
    QTest::newRow("link with a part name") << part(QStringLiteral("clip.mp4")) << "link to file" << true;
    QTest::newRow("link with a work folder name") << work << "link to folder" << true;

    // The rows from here on expect nothing removed: names only close to a job's, a task part that
    // is not an id, the user's names, and a kind that does not fit the name, such as a folder with
    // a part name.
    QTest::newRow("user file of a similar name") << "clip.virelta-part.mp4"
                                                 << "file" << false;
    QTest::newRow("part name without the dot") << "clip.virelta-part-" + id + ".mp4"
                                               << "file" << false;
    QTest::newRow("part name, not a task id") << ".clip.virelta-part-1234.mp4"
                                              << "file" << false;
    QTest::newRow("user file") << "clip.mp4"
                               << "file" << false;
    QTest::newRow("folder with a part name") << part(QStringLiteral("clip.mp4")) << "folder" << false;
    QTest::newRow("file with a work folder name") << work << "file" << false;
    QTest::newRow("work folder name and more") << work + "-old"
                                               << "folder" << false;
    QTest::newRow("user folder") << "Movies"
                                 << "folder" << false;
    QTest::newRow("link with a user name") << "clip.mp4"
                                           << "link to file" << false;
    QTest::newRow("link to a folder, user name") << "Movies"
                                                 << "link to folder" << false;
}

void TestRunLedger::onlyWhatAJobMakesIsRemoved()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);

    TestHome home;
    const QString elsewhereFile = home.path() + QStringLiteral("/elsewhere/file.mp4");
    const QString elsewhereFolder = home.path() + QStringLiteral("/elsewhere/folder");
    QVERIFY(makeFile(elsewhereFile));
    QVERIFY(makeFile(elsewhereFolder + QStringLiteral("/keep.mp4")));
    // name is relative to the out folder of this row's home.
    const QString path = home.path() + QStringLiteral("/out/") + name;
    // A folder gets contents so that its removal must be recursive; a link points at the user's
    // file or folder elsewhere.
    if (kind == QStringLiteral("file"))
        QVERIFY(makeFile(path));
    else if (kind == QStringLiteral("folder"))
        QVERIFY(makeFile(path + QStringLiteral("/parts/clip.mp4.part")));
    else
        QVERIFY(QDir().mkpath(QFileInfo(path).path()) &&
                QFile::link(kind == QStringLiteral("link to file") ? elsewhereFile : elsewhereFolder, path));

    // No working directory is given, since path is absolute.
    LedgerProcess crashed;
    QVERIFY(crashed.record(newId(), path));
    QVERIFY(crashed.crash());

    // Each row records one path, so the count is 1 or 0.
    QCOMPARE(RunLedger::recover(), removed ? 1 : 0);
    QCOMPARE(present(path), !removed);
    if (kind == QStringLiteral("folder") && !removed)
        QVERIFY(QFile::exists(path + QStringLiteral("/parts/clip.mp4.part")));
    // Whatever the row, the link targets and their contents survive, so a removed link was
    // unlinked and not followed.
    QVERIFY(QFile::exists(elsewhereFile));
    QVERIFY(QFile::exists(elsewhereFolder + QStringLiteral("/keep.mp4")));
    // Kept or not, the ledger is done with.
    QCOMPARE(ledgerFolder(), QStringList());
}

void TestRunLedger::releasedJobIsNotRecovered()
{
    TestHome home;
    const QDir out(home.path() + QStringLiteral("/out"));
    const QString running = OutputFile::partPathFor(out.filePath(QStringLiteral("running.mp4")), newId());
    QVERIFY(makeFile(running));
    const QString endedJob = newId();
    const QString ended = OutputFile::partPathFor(out.filePath(QStringLiteral("ended.mp4")), endedJob);
    QVERIFY(makeFile(ended));
    const DownloadWorkFolder endedFolder(out.path(), newId());
    QVERIFY(endedFolder.create());

    // Three paths under two jobs: the ended job recorded both a part file and a work folder.
    LedgerProcess crashed;
    QVERIFY(crashed.record(newId(), running));
    QVERIFY(crashed.record(endedJob, ended));
    QVERIFY(crashed.record(endedJob, endedFolder.path()));
    // Releasing endedJob drops everything recorded under it, both paths.
    QVERIFY(crashed.release(endedJob));
    QVERIFY(crashed.crash());

    // What a released job made is its own clean-up's affair (here left on purpose).
    QCOMPARE(RunLedger::recover(), 1);
    // Only the job that was never released counts and is removed.
    QVERIFY(!present(running));
    QVERIFY(QFile::exists(ended));
    QVERIFY(QFileInfo(endedFolder.path()).isDir());
}

void TestRunLedger::ledgerFileFollowsRecordAndRelease()
{
    TestHome home;
    const QString part = OutputFile::partPathFor(home.path() + QStringLiteral("/out/clip.mp4"), newId());
    QVERIFY(makeFile(part));
    // The lock file's name; filesOf lists it last.
    QString lockOnly;
    {
        RunLedger ledger;
        // A new ledger has a path and makes its lock at once, but writes no ledger file until
        // something is recorded.
        QVERIFY(!ledger.filePath().isEmpty());
        lockOnly = filesOf(ledger.filePath()).constLast();
        QCOMPARE(ledgerFolder(), QStringList() << lockOnly);

        const QString first = newId();
        const QString second = newId();
        ledger.record(first, part);
        // The same path may be recorded under two jobs.
        ledger.record(second, part);
        QCOMPARE(ledgerFolder(), filesOf(ledger.filePath()));
        // This process is alive: a recovery meanwhile (another program starting) leaves it alone.
        QCOMPARE(RunLedger::recover(), 0);
        QVERIFY(QFile::exists(part));
        QCOMPARE(ledgerFolder(), filesOf(ledger.filePath()));

        ledger.release(first);
        // The ledger file stays while one job is still listed.
        QVERIFY(QFile::exists(ledger.filePath()));
        ledger.release(second);
        // Releasing the last job deletes the ledger file but keeps the lock.
        QCOMPARE(ledgerFolder(), QStringList() << lockOnly);
        // Releasing a job that is already gone changes nothing.
        ledger.release(second);
        QCOMPARE(ledgerFolder(), QStringList() << lockOnly);

        // Recording after that writes the ledger file anew.
        ledger.record(first, part);
        QCOMPARE(ledgerFolder(), filesOf(ledger.filePath()));
    }
    // Leaving the scope runs the destructor, which removes ledger and lock but not the recorded
    // file.
    QCOMPARE(ledgerFolder(), QStringList());
    QVERIFY(QFile::exists(part));
}

void TestRunLedger::unreadableLedgerIsSetAside_data()
{
    QTest::addColumn<QByteArray>("content");

    // "%1" stands for a real part file, which must survive.
    QTest::newRow("cut short") << QByteArray(R"({"jobs": {"a": ["%1")");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\x01", 5);
    // These rows are valid JSON of the wrong shape: reading needs an object whose "jobs" is an
    // object mapping ids to lists of text.
    QTest::newRow("a list") << QByteArray(R"(["%1"])");
    QTest::newRow("no jobs") << QByteArray(R"({"paths": ["%1"]})");
    QTest::newRow("jobs as a list") << QByteArray(R"({"jobs": ["%1"]})");
    QTest::newRow("paths as a text") << QByteArray(R"({"jobs": {"a": "%1"}})");
    QTest::newRow("a path that is no text") << QByteArray(R"({"jobs": {"a": ["%1", 7]}})");
}

void TestRunLedger::unreadableLedgerIsSetAside()
{
    QFETCH(QByteArray, content);

    TestHome home;
    const QString part = OutputFile::partPathFor(home.path() + QStringLiteral("/out/clip.mp4"), newId());
    QVERIFY(makeFile(part));
    // A ledger file is written by hand, with no lock file beside it.
    QFile ledger(RunLedger::directory() + QStringLiteral("/4242-dead.json"));
    QVERIFY(ledger.open(QIODevice::WriteOnly));
    // replace changes content itself, so the size compared later is that of the bytes written.
    ledger.write(content.replace("%1", part.toUtf8()));
    ledger.close();

    // Nothing is removed, not even the real part file the text names.
    QCOMPARE(RunLedger::recover(), 0);
    QVERIFY(QFile::exists(part));
    const QStringList setAside = ledgerFolder();
    QCOMPARE(setAside.size(), 1);
    // The file is renamed with ".corrupt-" and a suffix; only the prefix is fixed, so only the
    // prefix is checked.
    QVERIFY2(setAside.constFirst().startsWith(QStringLiteral("4242-dead.json.corrupt-")),
             qPrintable(setAside.constFirst()));
    // An equal size shows the bytes were moved aside unchanged.
    QCOMPARE(QFile(RunLedger::directory() + QLatin1Char('/') + setAside.constFirst()).size(), content.size());

    // Set aside once, then no longer looked at.
    QCOMPARE(RunLedger::recover(), 0);
    QCOMPARE(ledgerFolder(), setAside);
}

void TestRunLedger::simultaneousRecoveriesRemoveEachOnce()
{
    TestHome home;
    QStringList parts;
    // Six crashed runs, each leaving one ledger that names one existing part file.
    for (int run = 0; run < 6; ++run) {
        const QString part =
            OutputFile::partPathFor(home.path() + QStringLiteral("/out/clip %1.mp4").arg(run), newId());
        QVERIFY(makeFile(part));
        LedgerProcess crashed;
        QVERIFY(crashed.record(newId(), part));
        QVERIFY(crashed.crash());
        parts << part;
    }

    // Both processes are running before either is asked, so the two recoveries can overlap.
    LedgerProcess first;
    LedgerProcess second;
    // Both commands go out before any answer is read.
    first.ask(QStringLiteral("recover"));
    second.ask(QStringLiteral("recover"));
    bool firstOk = false;
    bool secondOk = false;
    // Each answer is a count; toInt fails on the empty line a dead process gives.
    const int removed = first.answer().toInt(&firstOk) + second.answer().toInt(&secondOk);
    QVERIFY(firstOk && secondOk);
    // Each file removed once, whichever process got to it.
    QCOMPARE(removed, parts.size());
    for (const QString &part : std::as_const(parts))
        QVERIFY2(!present(part), qPrintable(part));

    // The recovering processes recorded nothing, so their normal ends leave the ledger folder
    // empty.
    QVERIFY(first.finish());
    QVERIFY(second.finish());
    QCOMPARE(ledgerFolder(), QStringList());
}

// The same executable runs the tests or, when kChildSwitch is in its environment,
// ledgerProcessMain.
VIRELTA_TEST_MAIN_WITH_CHILD(TestRunLedger, kChildSwitch, ledgerProcessMain)

#include "tst_RunLedger.moc"
