/*
 * Runs the edit command, and in one row convert, as a child process on clips made by TestMedia. It
 * checks exit codes, JSON reports, stderr lines, and each result's codec, size and length through
 * MediaFacts. initTestCase builds one TestHome holding a 4 s clip and a 2 s clip, and every test
 * writes into that home. Tests that leave files other tests would list remove them before
 * returning. Failure tests require that no hidden part file is left, that a file the output would
 * have replaced keeps its bytes, and that an interrupted run's children are gone. Tests needing a
 * small filesystem build a TinyDisk and skip when it cannot be mounted.
 */
#include "CliProcess.h"
#include "MediaFacts.h"

#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TinyDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <unistd.h>

namespace {

// A missing or unreadable file gives an empty array, so a comparison with expected bytes fails
// instead of throwing.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The hidden files edits write before their result is in place.
QStringList unfinishedIn(const QString &folder)
{
    // Lists this folder's plain files, hidden ones included, that match the part-file glob.
    // Subfolders are not searched.
    return QDir(folder).entryList(QStringList(QStringLiteral("*.virelta-part-*")), QDir::Files | QDir::Hidden);
}

} // namespace

// The six edits end to end with the real ffmpeg, through the edit service.
class TestCliEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { _home.reset(); }

    void editsWriteWhatTheyPromise_data();
    void editsWriteWhatTheyPromise();
    void outputBesideTheInputAsTheEditScreenNamesIt_data();
    void outputBesideTheInputAsTheEditScreenNamesIt();
    void refusedByFfmpegLeavesNothing();
    void sizesAreCheckedBeforeTheRun();
    void outputMayNotBeAnInput();
    void existingOutputOnlyWithOverwrite();
    void failedEditLeavesAnExistingOutputAsItWas();
    void interruptStopsTheRunAndRemovesItsOutput();
    void fullDiskNeverReplacesAGoodFile_data();
    void fullDiskNeverReplacesAGoodFile();

private:
    std::unique_ptr<TestHome> _home;
    QString _clip; // 4 s, 160x120, video and audio
    QString _second; // 2 s, the same format
};

void TestCliEdit::initTestCase()
{
    // The home lives until cleanupTestCase, so every test shares its folder and the two clips made
    // here.
    _home = std::make_unique<TestHome>();
    _clip = _home->path() + QStringLiteral("/clip.mp4");
    TestMedia::Clip clip;
    clip.seconds = 4.0;
    // A key frame every half second, so a lossless cut lands near where it was asked for.
    clip.extraOutputArgs << QStringLiteral("-g") << QStringLiteral("12");
    TestMedia::make(_clip, clip);
    _second = _home->path() + QStringLiteral("/second.mp4");
    clip.seconds = 2.0;
    // The same Clip settings, key-frame spacing included, are reused with only the length changed.
    // The merge row therefore joins two inputs of one format.
    TestMedia::make(_second, clip);
}

void TestCliEdit::editsWriteWhatTheyPromise_data()
{
    QTest::addColumn<QStringList>("arguments"); // @clip and @second stand for the inputs
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("tolerance");

    // The precise cut from 1 s to 0:02.5 gives 2.5 − 1 = 1.5 s. Times are accepted as plain
    // seconds or as m:ss.s.
    QTest::newRow("trim, precise") << QStringList{"trim", "@clip", "--start", "1", "--end", "0:02.5", "--mode", "precise"}
                                   << 160 << 120 << 1.5 << 0.15;
    // Without re-encoding the cut falls on key frames; the length is about right.
    QTest::newRow("trim, lossless") << QStringList{"trim", "@clip", "--start", "00:00:01", "--end", "3"} << 160 << 120 << 2.0 << 0.6;
    // The merged length is 4 + 2 = 6 s.
    QTest::newRow("merge") << QStringList{"merge", "@clip", "@second"} << 160 << 120 << 6.0 << 0.2;
    // Factor 2 halves the 4 s clip to 2 s.
    QTest::newRow("speed") << QStringList{"speed", "@clip", "--factor", "2"} << 160 << 120 << 2.0 << 0.15;
    QTest::newRow("resize, stretched") << QStringList{"resize", "@clip", "--width", "320", "--height", "180", "--stretch"}
                                       << 320 << 180 << 4.0 << 0.15;
    // The frame is the full 400×400 asked for. At 4:3 the picture inside it can be at most
    // 400×300, so bars make up the rest.
    QTest::newRow("resize, aspect kept with bars") << QStringList{"resize", "@clip", "--width", "400", "--height", "400"}
                                                   << 400 << 400 << 4.0 << 0.15;
    // A quarter turn swaps the sides: 160×120 becomes 120×160.
    QTest::newRow("rotate a quarter") << QStringList{"rotate", "@clip", "--angle", "cw90"} << 120 << 160 << 4.0 << 0.15;
    // Even with no rotation an output is written, with the input's size and length.
    QTest::newRow("rotate none copies") << QStringList{"rotate", "@clip", "--angle", "none"} << 160 << 120 << 4.0 << 0.15;
    QTest::newRow("flip") << QStringList{"flip", "@clip", "--direction", "both"} << 160 << 120 << 4.0 << 0.15;
}

void TestCliEdit::editsWriteWhatTheyPromise()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, seconds);
    QFETCH(double, tolerance);

    // Substrings are replaced in every argument, so @clip is found wherever it appears in the row.
    arguments.replaceInStrings(QStringLiteral("@clip"), _clip);
    arguments.replaceInStrings(QStringLiteral("@second"), _second);
    // The output is named after the row's data tag with spaces turned to underscores. For example,
    // "trim, precise" gives out/trim,_precise.mp4.
    const QString output = _home->path() + QStringLiteral("/out/") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".mp4");
    // The out folder is created here, before any run writes into it.
    QDir().mkpath(QFileInfo(output).path());
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("edit") << arguments << QStringLiteral("-o") << output << QStringLiteral("--json"));
    QCOMPARE(result.exitCode, 0);
    const nlohmann::ordered_json json = result.json();
    QCOMPARE(CliProcess::text(json["results"][0]["status"]), QStringLiteral("completed"));
    QCOMPARE(CliProcess::text(json["results"][0]["output"]), output);

    const MediaFacts facts = MediaFacts::of(output);
    // Every edit, including the rotate-none and flip rows, must give H.264 video and keep an audio
    // stream.
    QCOMPARE(facts.videoCodec, QStringLiteral("h264"));
    QCOMPARE(facts.width, width);
    QCOMPARE(facts.height, height);
    QVERIFY(!facts.audioCodec.isEmpty());
    QVERIFY2(qAbs(facts.seconds - seconds) <= tolerance, qPrintable(QString::number(facts.seconds)));
}

void TestCliEdit::outputBesideTheInputAsTheEditScreenNamesIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("trim") << QStringList{"trim", "--start", "0", "--end", "1"} << "trimmed";
    QTest::newRow("speed") << QStringList{"speed", "--factor", "0.5"} << "speed";
    QTest::newRow("flip") << QStringList{"flip", "--direction", "horizontal"} << "flipped";
}

void TestCliEdit::outputBesideTheInputAsTheEditScreenNamesIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, suffix);

    const QString folder = _home->path() + QStringLiteral("/beside");
    QDir().mkpath(folder);
    QFile::copy(_clip, folder + QStringLiteral("/input.mp4"));
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("edit") << arguments.mid(0, 1) << QStringLiteral("input.mp4") << arguments.mid(1), folder);
    QCOMPARE(result.exitCode, 0);
    const QStringList written = QDir(folder).entryList(QStringList() << QStringLiteral("input_*"), QDir::Files);
    QCOMPARE(written.size(), 1);
    // The expected name is input_<suffix>_ followed by thirteen digits and .mp4, for example
    // input_trimmed_1234567890123.mp4.
    QVERIFY2(QRegularExpression(QStringLiteral("^input_%1_\\d{13}\\.mp4$").arg(suffix)).match(written[0]).hasMatch(), qPrintable(written[0]));
    QVERIFY(MediaFacts::of(folder + QLatin1Char('/') + written[0]).readable);
    // Removed so the next row's input_* listing finds only its own result.
    QFile::remove(folder + QLatin1Char('/') + written[0]);
}

void TestCliEdit::refusedByFfmpegLeavesNothing()
{
    // 3GPP2's H.263 takes no odd frame sizes: ffmpeg opens the output, then gives up. (An H.264
    // output has its sides made even first; see sizesAreCheckedBeforeTheRun.)
    const QString output = _home->path() + QStringLiteral("/odd.3g2");
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("edit") << QStringLiteral("resize") << _clip
                                                                    << QStringLiteral("--width") << QStringLiteral("321")
                                                                    << QStringLiteral("--height") << QStringLiteral("241")
                                                                    << QStringLiteral("--stretch") << QStringLiteral("-o") << output);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.errLines().size(), 1);
    // The error line names the input by file name, not by full path, right after the program
    // prefix.
    QVERIFY2(result.err.startsWith(QStringLiteral("virelta: clip.mp4: ")), qPrintable(result.err));
    QVERIFY(!QFile::exists(output));
    // The summary on stdout still counts the run: zero completed, one failed, zero cancelled.
    QVERIFY(result.out.contains(QStringLiteral("완료 0 · 실패 1 · 취소 0")));
}

void TestCliEdit::sizesAreCheckedBeforeTheRun()
{
    // Outside the window's bounds: refused as a usage error, nothing runs.
    for (const QString &width : {QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("-4"), QStringLiteral("9000")}) {
        const QString output = _home->path() + QStringLiteral("/bounds.mp4");
        const CliProcess::Result refused = CliProcess::run(QStringList() << QStringLiteral("edit") << QStringLiteral("resize") << _clip
                                                                         << QStringLiteral("--width") << width << QStringLiteral("--height")
                                                                         << QStringLiteral("240") << QStringLiteral("-o") << output);
        // Exit code 2 marks a refusal before anything runs, which these tests keep apart from 1
        // for a run that failed.
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("16부터 8192 사이의 정수")), qPrintable(refused.err));
        QVERIFY(!QFile::exists(output));
    }

    // Odd sides for H.264 are rounded down to even, and the user is told.
    const QString output = _home->path() + QStringLiteral("/even.mp4");
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("edit") << QStringLiteral("resize") << _clip
                                                                    << QStringLiteral("--width") << QStringLiteral("321")
                                                                    << QStringLiteral("--height") << QStringLiteral("241")
                                                                    << QStringLiteral("--stretch") << QStringLiteral("-o") << output);
    QCOMPARE(result.exitCode, 0);
    // 321×241 becomes 320×240, each side rounded down to the nearest even number. The note goes to
    // stderr while the run still succeeds.
    QVERIFY2(result.err.contains(QStringLiteral("짝수로 맞췄습니다: 320×240")), qPrintable(result.err));
    const MediaFacts facts = MediaFacts::of(output);
    QCOMPARE(facts.width, 320);
    QCOMPARE(facts.height, 240);
}

void TestCliEdit::outputMayNotBeAnInput()
{
    // The input's bytes are captured before the runs, so it can be shown that the refused runs
    // leave it untouched.
    const QByteArray before = [this] {
        QFile file(_second);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A merge reads its inputs through a list file, where ffmpeg cannot see that it would
    // overwrite one of them; the same path written differently is the same file.
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("edit") << QStringLiteral("merge") << _clip
                                                                    << _second << QStringLiteral("-o")
                                                                    << _home->path() + QStringLiteral("/./second.mp4"));
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("입력 파일과 같은 파일입니다")), qPrintable(result.err));
    QCOMPARE(contentsOf(_second), before);

    // A hard link is the same file under another name, also when replacing is allowed.
    const QString link = _home->path() + QStringLiteral("/link-to-second.mp4");
    // Creates a hard link to _second. 0 means the link was made, and the test stops if it was not.
    QCOMPARE(::link(QFile::encodeName(_second).constData(), QFile::encodeName(link).constData()), 0);
    const CliProcess::Result linked = CliProcess::run(QStringList() << QStringLiteral("edit") << QStringLiteral("flip") << _second
                                                                    << QStringLiteral("--direction") << QStringLiteral("both")
                                                                    << QStringLiteral("-o") << link << QStringLiteral("--overwrite"));
    // --overwrite does not lift the check: the run is still refused with exit code 2.
    QCOMPARE(linked.exitCode, 2);
    QVERIFY2(linked.err.contains(QStringLiteral("입력 파일과 같은 파일입니다")), qPrintable(linked.err));
    QCOMPARE(contentsOf(_second), before);
    // The link is removed so later tests find only their own files in the home.
    QFile::remove(link);
}

void TestCliEdit::existingOutputOnlyWithOverwrite()
{
    const QString output = _home->path() + QStringLiteral("/taken.mp4");
    TestSupport::writeFile(output, "the user's own file");
    QStringList arguments;
    arguments << QStringLiteral("edit") << QStringLiteral("flip") << _clip << QStringLiteral("--direction")
              << QStringLiteral("vertical") << QStringLiteral("-o") << output;

    const CliProcess::Result refused = CliProcess::run(arguments);
    QCOMPARE(refused.exitCode, 2);
    // The refusal names --overwrite, the option that allows replacing an existing file.
    QVERIFY2(refused.err.contains(QStringLiteral("--overwrite")), qPrintable(refused.err));
    QCOMPARE(contentsOf(output), QByteArray("the user's own file"));

    // << appends to the same list, so the second run differs from the first only by --overwrite.
    const CliProcess::Result replaced = CliProcess::run(arguments << QStringLiteral("--overwrite"));
    QCOMPARE(replaced.exitCode, 0);
    QVERIFY(MediaFacts::of(output).readable);
    // After a successful replace, no hidden part file is left in the home.
    QVERIFY(unfinishedIn(_home->path()).isEmpty());
    QFile::remove(output);
}

void TestCliEdit::failedEditLeavesAnExistingOutputAsItWas()
{
    // 3GPP2's H.263 takes no odd frame sizes: the run fails after ffmpeg has begun its output.
    const QString output = _home->path() + QStringLiteral("/kept.3g2");
    TestSupport::writeFile(output, "precious bytes");
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("edit") << QStringLiteral("resize") << _clip
                                                                    << QStringLiteral("--width") << QStringLiteral("321")
                                                                    << QStringLiteral("--height") << QStringLiteral("241")
                                                                    << QStringLiteral("--stretch") << QStringLiteral("-o") << output
                                                                    << QStringLiteral("--overwrite"));
    QCOMPARE(result.exitCode, 1);
    // The existing file keeps its bytes: the failed run must not have replaced it.
    QCOMPARE(contentsOf(output), QByteArray("precious bytes"));
    QVERIFY(unfinishedIn(_home->path()).isEmpty());
    QFile::remove(output);
}

void TestCliEdit::interruptStopsTheRunAndRemovesItsOutput()
{
    const QString input = _home->path() + QStringLiteral("/long.mp4");
    TestMedia::Clip clip;
    // A 60 s 640×360 input gives a half-speed result of 60 / 0.5 = 120 s, which runs long enough
    // to be interrupted mid-write.
    clip.seconds = 60.0;
    clip.width = 640;
    clip.height = 360;
    TestMedia::make(input, clip);
    const QString output = _home->path() + QStringLiteral("/slow.mp4");

    CliProcess cli;
    cli.start(QStringList() << QStringLiteral("edit") << QStringLiteral("speed") << input << QStringLiteral("--factor")
                            << QStringLiteral("0.5") << QStringLiteral("-o") << output);
    QList<qint64> children;
    const bool running = cli.waitUntil([&] {
        // Unlike the download tests, each pid is stored only once.
        for (const qint64 child : CliProcess::childrenOf(cli.pid())) {
            if (!children.contains(child))
                children << child;
        }
        // The edit writes beside its output under a hidden name until it has finished.
        const QStringList unfinished = unfinishedIn(_home->path());
        // Only the first part file listed is tested for bytes.
        return !unfinished.isEmpty() && QFileInfo(_home->path() + QLatin1Char('/') + unfinished.first()).size() > 0;
    });
    QVERIFY2(running, qPrintable(cli.err()));

    cli.signal(SIGINT);
    const CliProcess::Result result = cli.finish();
    // SIGINT is 2, so the expected exit code is 128 + 2 = 130.
    QCOMPARE(result.exitCode, 130);
    QVERIFY(!children.isEmpty());
    for (const qint64 child : children)
        QVERIFY2(!TestSupport::processAlive(child), qPrintable(QString::number(child)));
    QVERIFY(!QFile::exists(output));
    QVERIFY(unfinishedIn(_home->path()).isEmpty());
    QVERIFY2(result.out.contains(QStringLiteral("취소: long.mp4")), qPrintable(result.out));
}

void TestCliEdit::fullDiskNeverReplacesAGoodFile_data()
{
    QTest::addColumn<QStringList>("arguments"); // @clip stands for the input, @out for the output
    QTest::addColumn<QString>("reason");
    // An edit's size is known up front (about its inputs'): refused before anything is written.
    QTest::newRow("edit refused up front") << QStringList{"edit", "trim", "@clip", "--start", "0", "--end", "4", "-o", "@out"}
                                           << "디스크 공간이 부족합니다 (";
    // A quality-steered conversion's size is not: ffmpeg meets the full disk, and may exit 0
    // after failing to write the trailer. (Its output gets a new name in the folder.)
    QTest::newRow("conversion meets the full disk") << QStringList{"convert", "@clip", "-o", "@disk"}
                                                    << "디스크 공간이 부족합니다: ";
}

void TestCliEdit::fullDiskNeverReplacesAGoodFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    // An 8 MiB filesystem that holds the 2 s file that must survive.
    TinyDisk disk(8 * 1024 * 1024);
    if (!disk.ok())
        QSKIP("this machine does not allow mounting a small file system");
    const QString keep = disk.path() + QStringLiteral("/keep.mkv");
    TestMedia::Clip good;
    good.seconds = 2.0;
    TestMedia::make(keep, good);
    const QByteArray before = TestSupport::readFile(keep);
    QVERIFY(!before.isEmpty());
    // Less room than the result needs, more than its first packets: the run starts writing.
    disk.leaveFree(16 * 1024);

    arguments.replaceInStrings(QStringLiteral("@clip"), _clip);
    arguments.replaceInStrings(QStringLiteral("@out"), keep);
    arguments.replaceInStrings(QStringLiteral("@disk"), disk.path());
    // --overwrite is added to every row, so replacing keep.mkv is permitted. The check is that
    // running out of space still leaves it as it was.
    const CliProcess::Result result = CliProcess::run(arguments << QStringLiteral("--overwrite"));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(reason), qPrintable(result.err));
    QCOMPARE(TestSupport::readFile(keep), before);
    // Only keep.mkv may remain: the conversion's newly named output must be gone as well.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList(QStringLiteral("keep.mkv")));
    QVERIFY(unfinishedIn(disk.path()).isEmpty());
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestCliEdit)
#include "tst_CliEdit.moc"
