/*
 * Checks ProcessManager's two ways of running a program: run() collects the whole output, while
 * runWithStream() yields decoded lines. It also covers kill, killAll, dispose and reservations
 * made before a start. Most tests drive fakeproc(), whose arguments act as a script (write text,
 * sleep, exit, write its pid, ignore SIGTERM, spawn a child); pid files let a test confirm a
 * process really ended. await() waits for a task and rethrows its exception, so test bodies read
 * in sequence.
 */
#include "core/process/ProcessManager.h"
#include "support/TestSupport.h"

#include <QCoroAsyncGenerator>
#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using TestSupport::await;
using TestSupport::fakeproc;

namespace {

// What collect() gathers: every line in arrival order, and the text of a start failure.
struct Collected {
    QList<ProcessLine> lines;
    QString error;
};

// Reads a whole line stream; a stream error ends up in `error`.
QCoro::Task<Collected> collect(ProcessManager &pm, QString exe, QStringList args, QString taskId)
{
    Collected result;
    try {
        // A start failure surfaces as ProcessStartException; it is caught here so tests can
        // inspect the message.
        auto stream = pm.runWithStream(exe, args, taskId);
        QCORO_FOREACH(const ProcessLine &line, stream) {
            result.lines << line;
        }
    } catch (const ProcessStartException &e) {
        result.error = e.message();
    }
    co_return result;
}

QStringList contents(const QList<ProcessLine> &lines, LineType type)
{
    QStringList out;
    for (const auto &l : lines)
        if (l.type == type)
            out << l.content;
    return out;
}

// Gives -1 when the pid file cannot be opened, as when the program never started.
qint64 readPid(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().trimmed().toLongLong();
}

} // namespace

class TestProcessManager : public QObject {
    Q_OBJECT
private slots:
    void runCollectsOutputAndExitCode();
    void runReportsStartFailure();
    void runTimesOutEvenWhenSigtermIsIgnored();
    void formatsDurations_data();
    void formatsDurations();
    void argumentsArriveUnchanged();
    void invalidUtf8IsReplacedNotFatal();
    void streamDeliversLinesOfBothChannels();
    void streamSurvivesSplitsAndBareCarriageReturns();
    void streamStartFailureIsThrown();
    void emptyProgramGivesEmptyStream();
    void finishedProcessIsReadableAfterTheEnd();
    void killCancelsAndReturnsBeforeTheGrace();
    void killEscalatesToSigkill();
    void killReachesTheChildrenToo();
    void consumerStoppingEarlyLeavesProcessKillable();
    void killAllAndDispose();
    void stopBeforeTheStart_data();
    void stopBeforeTheStart();
    void reservationEndsWithItsHolder();
    void endOfStreamOutlivesTheManager();
    void floodIsCapped();
    void awaitRethrowsFailures();
};

void TestProcessManager::runCollectsOutputAndExitCode()
{
    ProcessManager pm;
    // stdout and stderr come back separately and unaltered, line ends included.
    const ProcessResult ok = await(pm.run(fakeproc(), {"outs", "hello\n", "errs", "warn\n"}));
    QCOMPARE(ok.exitCode, 0);
    QCOMPARE(ok.stdout, QStringLiteral("hello\n"));
    QCOMPARE(ok.stderr, QStringLiteral("warn\n"));
    QVERIFY(ok.duration > 0us);

    const ProcessResult silent = await(pm.run(QStringLiteral("true"), {}));
    QCOMPARE(silent.exitCode, 0);
    QVERIFY(silent.stdout.isEmpty() && silent.stderr.isEmpty());

    const ProcessResult failed = await(pm.run(fakeproc(), {"errs", "bad", "exit", "3"}));
    QCOMPARE(failed.exitCode, 3);
    QCOMPARE(failed.stderr, QStringLiteral("bad"));
    // toString starts with the exit code and the duration in formatDuration's form.
    QVERIFY(ok.toString().startsWith(QStringLiteral("ProcessResult(exitCode: 0, duration: 0:00:")));
}

void TestProcessManager::runReportsStartFailure()
{
    ProcessManager pm;
    QTemporaryDir dir;
    const QString notExecutable = dir.filePath("plain");
    TestSupport::writeFile(notExecutable, "#!/bin/sh\n");
    // A missing path, a name not found on the search path and a file without execute permission:
    // each gives exit code -1 and a stderr message rather than an exception.
    for (const QString &exe : {QStringLiteral("/nonexistent/tool"), QStringLiteral("no-such-program-virelta"), notExecutable}) {
        const ProcessResult r = await(pm.run(exe, {}));
        QCOMPARE(r.exitCode, -1);
        QCOMPARE(r.stdout, QString());
        QVERIFY2(r.stderr.startsWith(QStringLiteral("Process failed: ")), qPrintable(r.stderr));
    }
}

void TestProcessManager::runTimesOutEvenWhenSigtermIsIgnored()
{
    ProcessManager pm;
    // A 200 ms grace before escalating and a 300 ms timeout, so the run returns although the
    // program ignores SIGTERM.
    pm.setKillGracePeriod(200ms);
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    const ProcessResult r = await(pm.run(fakeproc(), {"pidfile", pidFile, "ignore-term", "forever"}, 300ms));
    QCOMPARE(r.exitCode, -1);
    QCOMPARE(r.stdout, QString());
    // 'Process timed out' appears both as prefix and in the message, with the limit in
    // formatDuration's form.
    QCOMPARE(r.stderr, QStringLiteral("Process timed out: Process timed out after 0:00:00.300000"));
    // The program is gone after the run, checked through its pid file.
    QTRY_VERIFY(!TestSupport::processAlive(readPid(pidFile)));
}

void TestProcessManager::formatsDurations_data()
{
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("text");
    // Hours unpadded, minutes and seconds two digits, six fraction digits: 7384500000 us is 2 h, 3
    // min and 4.5 s.
    QTest::newRow("10 s") << qint64(10'000'000) << "0:00:10.000000";
    QTest::newRow("600 s") << qint64(600'000'000) << "0:10:00.000000";
    QTest::newRow("2 h 3 min 4.5 s") << qint64(7'384'500'000) << "2:03:04.500000";
    QTest::newRow("1 us") << qint64(1) << "0:00:00.000001";
}

void TestProcessManager::formatsDurations()
{
    QFETCH(qint64, micros);
    QFETCH(QString, text);
    QCOMPARE(formatDuration(std::chrono::microseconds(micros)), text);
}

void TestProcessManager::argumentsArriveUnchanged()
{
    ProcessManager pm;
    QTemporaryDir dir;
    const QString file = dir.filePath("args");
    // Quotes, shell syntax, spaces, a leading dash and non-ASCII text must each arrive as one
    // literal argument.
    const QStringList tricky{"with space", "it's", "\"double\"", "$(touch /tmp/x)", "`id`", "-leading", "한글 파일", "a;b|c&d", "*"};
    const ProcessResult r = await(pm.run(fakeproc(), QStringList{"args", file} + tricky));
    QCOMPARE(r.exitCode, 0);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Each argument is written followed by a NUL, so splitting leaves an empty last item, which is
    // removed.
    QStringList got = QString::fromUtf8(f.readAll()).split(QChar(0));
    got.removeLast();
    QCOMPARE(got, tricky);
}

void TestProcessManager::invalidUtf8IsReplacedNotFatal()
{
    ProcessManager pm;
    // The same bytes through run() and through the stream: the byte that is not UTF-8 becomes
    // U+FFFD, and the stream drops the line end.
    const ProcessResult r = await(pm.run(fakeproc(), {"out", "41ff420a"}));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.stdout, QStringLiteral("A\uFFFDB\n"));

    const Collected c = await(collect(pm, fakeproc(), {"out", "41ff420a"}, "t"));
    QCOMPARE(contents(c.lines, LineType::stdout), QStringList{QStringLiteral("A\uFFFDB")});
}

void TestProcessManager::streamDeliversLinesOfBothChannels()
{
    ProcessManager pm;
    const Collected c = await(collect(pm, fakeproc(),
                                      {"outs", "one\n", "sleep", "50", "errs", "two\n", "sleep", "50", "outs", "three"}, "t1"));
    QVERIFY(c.error.isEmpty());
    QCOMPARE(c.lines.size(), 3);
    QCOMPARE(c.lines[0], (ProcessLine{LineType::stdout, "one"}));
    QCOMPARE(c.lines[1], (ProcessLine{LineType::stderr, "two"}));
    QCOMPARE(c.lines[2], (ProcessLine{LineType::stdout, "three"}));
    // A line's toString puts its channel name in brackets before the text.
    QCOMPARE(c.lines[1].toString(), QStringLiteral("[LineType.stderr] two"));
}

void TestProcessManager::streamSurvivesSplitsAndBareCarriageReturns()
{
    // Replayed 7 bytes at a time: lines and a Hangul character are cut across reads.
    QTemporaryDir dir;
    const QString recording = dir.filePath("rec");
    // A bare CR, a CRLF, multibyte text and a last line with no ending, all replayed in small
    // pieces.
    TestSupport::writeFile(recording, QStringLiteral("frame=1 fps=0.0\rframe=2 fps=25\r\n변환 중입니다\nlast").toUtf8());
    ProcessManager pm;
    const Collected c = await(collect(pm, fakeproc(), {"replay", recording}, "t"));
    QCOMPARE(contents(c.lines, LineType::stdout),
             (QStringList{"frame=1 fps=0.0", "frame=2 fps=25", QStringLiteral("변환 중입니다"), "last"}));
}

void TestProcessManager::streamStartFailureIsThrown()
{
    ProcessManager pm;
    const Collected c = await(collect(pm, QStringLiteral("/nonexistent/ffmpeg"), {}, "t"));
    QVERIFY(c.lines.isEmpty());
    QVERIFY(!c.error.isEmpty());
    // A failed start leaves no registry entry behind.
    QCOMPARE(pm.getProcess("t"), nullptr);
}

void TestProcessManager::emptyProgramGivesEmptyStream()
{
    ProcessManager pm;
    const Collected c = await(collect(pm, QStringLiteral("true"), {}, "t"));
    QVERIFY(c.error.isEmpty());
    QVERIFY(c.lines.isEmpty());
}

void TestProcessManager::finishedProcessIsReadableAfterTheEnd()
{
    ProcessManager pm;
    std::optional<ProcessState> stateAtEnd;
    std::optional<int> codeAtEnd;
    int stderrLinesAtEnd = 0;
    auto consumer = [&]() -> QCoro::Task<> {
        auto stream = pm.runWithStream(fakeproc(), {"errs", "oops\n", "exit", "2"}, "job");
        QCORO_FOREACH(const ProcessLine &line, stream) {
            Q_UNUSED(line);
        }
        // Right after the stream ends the entry is still there, so state, exit code and counts can
        // be read.
        if (RunningProcess *p = pm.getProcess("job")) {
            stateAtEnd = p->state();
            codeAtEnd = p->exitCode();
            stderrLinesAtEnd = p->stderrLineCount();
        }
    };
    await(consumer());
    // A nonzero exit is reported as the failed state.
    QVERIFY(stateAtEnd == ProcessState::failed);
    QCOMPARE(codeAtEnd, std::optional(2));
    QCOMPARE(stderrLinesAtEnd, 1);
    // The entry is removed on a later turn.
    QTRY_COMPARE(pm.getProcess("job"), nullptr);
}

void TestProcessManager::killCancelsAndReturnsBeforeTheGrace()
{
    ProcessManager pm; // default 5 s grace: a polite program must not make kill wait that long
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    std::optional<ProcessState> finalState;
    bool ended = false;
    auto consumer = [&]() -> QCoro::Task<> {
        auto stream = pm.runWithStream(fakeproc(), {"pidfile", pidFile, "outs", "ready\n", "forever"}, "k");
        QCORO_FOREACH(const ProcessLine &line, stream) {
            Q_UNUSED(line);
        }
        finalState = pm.getProcess("k") ? std::optional(pm.getProcess("k")->state()) : std::nullopt;
        ended = true;
    };
    auto running = consumer();
    // Waits until the first line has been read, so the program is running and its pid file is
    // written.
    QTRY_VERIFY(pm.getProcess("k") && pm.getProcess("k")->stdoutLineCount() == 1);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(await(pm.kill("k")));
    // The program exits on SIGTERM, so kill returns well before the 5 s grace.
    QVERIFY(timer.elapsed() < 4000);
    QTRY_VERIFY(ended);
    // A killed program ends in the cancelled state, and its stream ends without an error.
    QVERIFY(finalState == ProcessState::cancelled);
    QVERIFY(!TestSupport::processAlive(readPid(pidFile)));
    // A second kill of the same id, and a kill of an unknown id, both return false.
    QVERIFY(!await(pm.kill("k")));
    QVERIFY(!await(pm.kill("unknown")));
}

void TestProcessManager::killEscalatesToSigkill()
{
    ProcessManager pm;
    // ignore-term makes the program outlive SIGTERM, so only the SIGKILL after 300 ms ends it.
    pm.setKillGracePeriod(300ms);
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    bool ended = false;
    auto consumer = [&]() -> QCoro::Task<> {
        auto stream = pm.runWithStream(fakeproc(), {"ignore-term", "pidfile", pidFile, "outs", "x\n", "forever"}, "s");
        QCORO_FOREACH(const ProcessLine &line, stream) {
            Q_UNUSED(line);
        }
        ended = true;
    };
    auto running = consumer();
    QTRY_VERIFY(pm.getProcess("s") && pm.getProcess("s")->stdoutLineCount() == 1);
    QVERIFY(await(pm.kill("s")));
    QTRY_VERIFY(ended);
    QTRY_VERIFY(!TestSupport::processAlive(readPid(pidFile)));
}

void TestProcessManager::killReachesTheChildrenToo()
{
    ProcessManager pm;
    pm.setKillGracePeriod(300ms);
    QTemporaryDir dir;
    const QString childPid = dir.filePath("child");
    auto consumer = [&]() -> QCoro::Task<> {
        // spawn-child starts a further process and writes its pid; the kill must reach it too, not
        // only the direct child.
        auto stream = pm.runWithStream(fakeproc(), {"spawn-child", childPid, "outs", "x\n", "forever"}, "c");
        QCORO_FOREACH(const ProcessLine &line, stream) {
            Q_UNUSED(line);
        }
    };
    auto running = consumer();
    QTRY_VERIFY(pm.getProcess("c") && pm.getProcess("c")->stdoutLineCount() == 1);
    const qint64 child = readPid(childPid);
    QVERIFY(TestSupport::processAlive(child));
    QVERIFY(await(pm.kill("c")));
    QTRY_VERIFY(!TestSupport::processAlive(child));
}

void TestProcessManager::consumerStoppingEarlyLeavesProcessKillable()
{
    ProcessManager pm;
    pm.setKillGracePeriod(300ms);
    int seen = 0;
    auto consumer = [&]() -> QCoro::Task<> {
        auto stream = pm.runWithStream(fakeproc(), {"outs", "a\nb\nc\n", "forever"}, "e");
        QCORO_FOREACH(const ProcessLine &line, stream) {
            Q_UNUSED(line);
            if (++seen == 1)
                break; // the subscription ends; the program goes on
        }
    };
    await(consumer());
    QCOMPARE(seen, 1);
    // The process stays registered and running after its consumer has stopped reading.
    RunningProcess *p = pm.getProcess("e");
    QVERIFY(p);
    QVERIFY(p->state() == ProcessState::running);
    QVERIFY(await(pm.kill("e")));
    // Nobody listens any more, so the entry goes as soon as the program has exited.
    QTRY_COMPARE(pm.getProcess("e"), nullptr);
}

void TestProcessManager::killAllAndDispose()
{
    ProcessManager pm;
    pm.setKillGracePeriod(300ms);
    int ended = 0;
    auto consumer = [&](QString id) -> QCoro::Task<> {
        auto stream = pm.runWithStream(fakeproc(), {"outs", "x\n", "forever"}, id);
        QCORO_FOREACH(const ProcessLine &line, stream) {
            Q_UNUSED(line);
        }
        ++ended;
    };
    auto a = consumer("a");
    auto b = consumer("b");
    QTRY_COMPARE(pm.activeCount(), 2);
    // dispose stops every program; none is active afterwards, and both streams end so each
    // consumer finishes.
    await(pm.dispose());
    QCOMPARE(pm.activeCount(), 0);
    QTRY_COMPARE(ended, 2);
}

// A stop that arrives before the program exists is carried out by the runner: requested before
// the stream is read, the program never starts; requested while it starts, it is stopped at once.
void TestProcessManager::stopBeforeTheStart_data()
{
    QTest::addColumn<bool>("beforeReading");
    QTest::addColumn<bool>("viaKillAll");
    QTest::newRow("kill, before the start") << true << false;
    QTest::newRow("killAll, before the start") << true << true;
    QTest::newRow("kill, while starting") << false << false;
    QTest::newRow("killAll, while starting") << false << true;
}

void TestProcessManager::stopBeforeTheStart()
{
    QFETCH(bool, beforeReading);
    QFETCH(bool, viaKillAll);
    ProcessManager pm;
    pm.setKillGracePeriod(300ms);
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    std::optional<ProcessState> stateAtEnd;
    bool ended = false;
    // The reservation lets kill and killAll record a stop before any program exists under the id.
    auto claim = pm.reserve("r");
    auto stopIt = [&] {
        if (viaKillAll)
            await(pm.killAll());
        else
            QVERIFY(await(pm.kill("r")));
    };
    // A stop before reading: the runner sees the request and never launches the program.
    if (beforeReading)
        stopIt();
    auto consumer = [&]() -> QCoro::Task<> {
        auto stream = pm.runWithStream(fakeproc(), {"pidfile", pidFile, "outs", "x\n", "forever"}, "r");
        QCORO_FOREACH(const ProcessLine &line, stream) {
            Q_UNUSED(line);
        }
        if (RunningProcess *p = pm.getProcess("r"))
            stateAtEnd = p->state();
        ended = true;
    };
    auto running = consumer(); // runs up to the program's start, which it then awaits
    if (!beforeReading)
        stopIt();
    QTRY_VERIFY(ended);
    QVERIFY(stateAtEnd == ProcessState::cancelled);
    // No pid file means the program never ran.
    if (beforeReading)
        QVERIFY(!QFileInfo::exists(pidFile));
    else
        QTRY_VERIFY(!TestSupport::processAlive(readPid(pidFile)));
    QTRY_COMPARE(pm.activeCount(), 0);
    // The claim was used up by the start: a later kill finds nothing.
    QVERIFY(!await(pm.kill("r")));
}

void TestProcessManager::reservationEndsWithItsHolder()
{
    ProcessManager pm;
    {
        // kill on a reserved id records a stop and returns true.
        auto claim = pm.reserve("gone");
        QVERIFY(await(pm.kill("gone")));
        QVERIFY(pm.isStopRequested("gone"));
    }
    // Once the claim is destroyed, the stop request and the id are forgotten.
    QVERIFY(!pm.isStopRequested("gone"));
    QVERIFY(!await(pm.kill("gone")));
    // The manager may go first.
    auto outlives = std::make_unique<ProcessManager>();
    auto claim = outlives->reserve("x");
    // The manager goes first; the claim is destroyed afterwards, at the end of the scope.
    outlives.reset();
}

// The registry entry goes on a later turn of the loop; a manager destroyed in between is not touched.
void TestProcessManager::endOfStreamOutlivesTheManager()
{
    auto pm = std::make_unique<ProcessManager>();
    bool ended = false;
    auto consumer = [&]() -> QCoro::Task<> {
        auto stream = pm->runWithStream(fakeproc(), {"outs", "x\n"}, "d");
        QCORO_FOREACH(const ProcessLine &line, stream) {
            Q_UNUSED(line);
        }
        ended = true;
        // Destroys the manager as soon as the stream ends, before its deferred removal of the
        // entry runs.
        pm.reset();
    };
    auto running = consumer();
    QTRY_VERIFY(ended);
    QVERIFY(!pm);
    // Gives that deferred removal time to run after the manager is gone.
    QTest::qWait(50);
}

void TestProcessManager::floodIsCapped()
{
    ProcessManager pm;
    // 80 MiB without a line end: a whole-output run keeps its first 64 MiB and still ends.
    const ProcessResult r = await(pm.run(fakeproc(), {"flood", QString::number(80 * 1024 * 1024)}));
    QCOMPARE(r.exitCode, 0);
    // 64 MiB is 67108864 characters kept; the program still exits 0 after writing all 80 MiB.
    QCOMPARE(r.stdout.size(), qsizetype(64 * 1024 * 1024));
}

void TestProcessManager::awaitRethrowsFailures()
{
    // The tests' own helper: a failing task must surface as an exception, not hang.
    auto failing = []() -> QCoro::Task<int> {
        // Suspends once, so the exception is thrown after resuming rather than during the call.
        co_await QCoro::sleepFor(1ms);
        throw ProcessStartException("boom");
    };
    QVERIFY_THROWS_EXCEPTION(ProcessStartException, await(failing()));
}

QTEST_GUILESS_MAIN(TestProcessManager)
#include "tst_ProcessManager.moc"
