/*
 * Integration tests for FFmpegWrapper::convert and cancel. They use real ffmpeg and ffprobe on
 * generated clips, and scripts installed by installFakeTool under a TestHome. Each conversion is a
 * ConvertTask; collect() drains the convert stream into events plus a failed flag and error, and
 * can run a callback at each event. Tests check the task's status, message and timestamps. They
 * check that ffmpeg writes to the OutputFile::partPathFor name, which replaces the destination
 * only for a whole result, and that cancels kill the process and leave the destination as it was.
 * Up-front failures throw from the stream's begin() and leave the task unchanged.
 */
#include "core/ffmpeg/FFmpegException.h"
#include "core/OutputFile.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "core/ffmpeg/ProbeWorkerPool.h"
#include "integration/ffmpeg/FakeTool.h"
#include "integration/support/ConversionTestKit.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using ConversionTestKit::collect;
using TestSupport::await;

namespace {

// A task over a real file, described by the real ffprobe.
std::shared_ptr<ConvertTask> taskFor(const QString &input, const QString &output, const ConvertSettings &settings)
{
    // Uses a fresh FFprobeWrapper and waits for the probe, so tests using this helper need the
    // real ffprobe.
    FFprobeWrapper probe;
    return ConvertTask::create(input, await(probe.probe(input)), output, settings);
}

// A task whose input exists but is never read (fake ffmpeg runs).
std::shared_ptr<ConvertTask> fakeTask(const QString &input, const QString &output)
{
    // The input exists but holds no media. The MediaInfo carries only the path and a 2 s duration,
    // and nothing probes the file.
    TestSupport::writeFile(input, "not media");
    MediaInfo info;
    info.filePath = input;
    info.duration = 2s;
    return ConvertTask::create(input, info, output, ConvertSettings{});
}

// Rethrows the stored exception to inspect it. A failed QVERIFY or QCOMPARE here returns from this
// helper only, and the caller goes on.
void checkFFmpegException(std::exception_ptr error, const QString &text, FFmpegErrorCode code)
{
    QVERIFY(error);
    try {
        std::rethrow_exception(error);
    } catch (const FFmpegException &e) {
        QCOMPARE(e.toString(), text);
        QVERIFY(e.errorCode() == code);
    } catch (...) {
        QFAIL("not an FFmpegException");
    }
}

} // namespace

class TestFFmpegWrapper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void initializeAndVersion();
    void initializeWithoutFFmpeg();
    void convertsAndEndsCompleted();
    void zeroDurationInputReportsProgressOnlyAtTheEnd();
    void encoderMissingFromFFmpeg();
    void upFrontFailuresLeaveTheTaskUntouched_data();
    void upFrontFailuresLeaveTheTaskUntouched();
    void cancelStopsFFmpegAndRemovesItsOutput_data();
    void cancelStopsFFmpegAndRemovesItsOutput();
    void cancelUnknownTaskIsFalse();
    void cancelWhileFFmpegIsStarting_data();
    void cancelWhileFFmpegIsStarting();
    void outputDeletedBeforeTheExit();
    void failedRunRemovesOnlyItsOwnOutput_data();
    void failedRunRemovesOnlyItsOwnOutput();
    void programThatCannotStart();
    void resultThatIsNotWholeNeverReplacesTheFile_data();
    void resultThatIsNotWholeNeverReplacesTheFile();
    void conversionThatCannotFitIsRefusedUpFront();
    void floodOfWarningsStillGivesTheCause();

private:
    // Holds the generated clips for every test; the folder is removed with the fixture.
    QTemporaryDir _media;
    QString _clip;
    QString _longClip;
};

// The short clip serves most conversions. The long one serves runs that must last long enough to
// be cancelled.
void TestFFmpegWrapper::initTestCase()
{
    QVERIFY(_media.isValid());
    _clip = _media.filePath("clip.mp4");
    TestMedia::make(_clip);
    _longClip = _media.filePath("long.mp4");
    TestMedia::make(_longClip, ConversionTestKit::longClip());
}

void TestFFmpegWrapper::initializeAndVersion()
{
    // A TestHome without hidden tools, so the real ffmpeg and ffprobe are found.
    TestHome home;
    FFmpegWrapper wrapper;
    await(wrapper.initialize());
    QVERIFY(wrapper.ffmpegPath());
    QVERIFY(wrapper.probe().ffprobePath());
    QVERIFY(wrapper.hardwareCapabilities());
    const FFmpegVersion version = await(wrapper.getVersion());
    QVERIFY(!version.version.isEmpty());
    QVERIFY(version.version != "unknown");
    // The version is a single token; toString() only prefixes "FFmpeg ".
    QVERIFY(!version.version.contains(' '));
    QCOMPARE(version.toString(), "FFmpeg " + version.version);
}

void TestFFmpegWrapper::initializeWithoutFFmpeg()
{
    TestHome home;
    home.hideSystemTools();
    FFmpegWrapper wrapper;
    // initialize() reports the missing tool by throwing, with the binaryNotFound code.
    checkFFmpegException(ConversionTestKit::errorOf(wrapper.initialize()), "FFmpegException: FFmpeg not found",
                         FFmpegErrorCode::binaryNotFound);
    QVERIFY(!wrapper.ffmpegPath());
}

void TestFFmpegWrapper::convertsAndEndsCompleted()
{
    QTemporaryDir out;
    const QString output = out.filePath("clip.mkv");
    ConvertSettings settings;
    settings.outputFormat = ContainerFormat::mkv;
    const auto task = taskFor(_clip, output, settings);
    FFmpegWrapper wrapper;

    bool runningSeen = false;
    // The callback runs at each event while the stream is suspended. It shows the task was running
    // at some point during the conversion.
    const auto run = await(collect(wrapper.convert(task), [&](const ConvertProgress &) -> QCoro::Task<> {
        runningSeen = runningSeen || task->status() == TaskStatus::running;
        co_return;
    }));
    QVERIFY2(!run.failed, qPrintable(run.error));
    QVERIFY(runningSeen);
    // At least one event while running plus the final completed one.
    QVERIFY(run.events.size() >= 2);
    QCOMPARE(run.events.last().state, TaskStatus::completed);
    QCOMPARE(run.events.last().progress, 1.0);
    for (const ConvertProgress &event : run.events)
        QVERIFY(event.progress >= 0.0 && event.progress <= 1.0);
    QCOMPARE(task->status(), TaskStatus::completed);
    QCOMPARE(task->progress(), 1.0);
    // The estimate is cleared once the task completes.
    QVERIFY(!task->eta());
    QVERIFY(task->startedAt() && task->completedAt());
    // MKV with default settings gives H.264 video and AAC audio.
    QCOMPARE(ConversionTestKit::streamsOf(output), (QStringList{"video:h264", "audio:aac"}));
    QTRY_COMPARE(wrapper.processManager().activeCount(), 0);
}

void TestFFmpegWrapper::zeroDurationInputReportsProgressOnlyAtTheEnd()
{
    QTemporaryDir out;
    FFprobeWrapper probe;
    MediaInfo info = await(probe.probe(_clip));
    // With no duration, no fraction can be computed: every event except the last reports 0, and
    // only the completed event reports 1.0.
    info.duration = 0us; // as ffprobe reports for inputs without a duration
    const auto task = ConvertTask::create(_clip, info, out.filePath("zero.mp4"), ConvertSettings{});
    FFmpegWrapper wrapper;
    const auto run = await(collect(wrapper.convert(task)));
    QVERIFY(!run.events.isEmpty());
    for (qsizetype i = 0; i + 1 < run.events.size(); ++i)
        QCOMPARE(run.events[i].progress, 0.0);
    QCOMPARE(run.events.last().state, TaskStatus::completed);
    QCOMPARE(run.events.last().progress, 1.0);
    QCOMPARE(task->status(), TaskStatus::completed);
}

void TestFFmpegWrapper::encoderMissingFromFFmpeg()
{
    QTemporaryDir out;
    const QString output = out.filePath("clip.mp4");
    ConvertSettings settings;
    // The encoder is not in this ffmpeg. The run ends as a failed task with ffmpeg's own message,
    // not as a stream error, and leaves no output.
    settings.videoSettings->codec = VideoCodec::h266; // libvvc: not in Debian's ffmpeg
    const auto task = taskFor(_clip, output, settings);
    FFmpegWrapper wrapper;
    const auto run = await(collect(wrapper.convert(task)));
    QVERIFY(!run.failed);
    QCOMPARE(run.events.last().state, TaskStatus::failed);
    QCOMPARE(task->status(), TaskStatus::failed);
    QCOMPARE(task->errorMessage(), std::optional<QString>("Unknown encoder 'libvvc'"));
    QVERIFY(task->completedAt());
    QVERIFY(!QFileInfo::exists(output));
}

void TestFFmpegWrapper::upFrontFailuresLeaveTheTaskUntouched_data()
{
    // Columns: whether real tools are visible, whether the input exists, the expected text with an
    // {input} placeholder, and the error code as an int.
    QTest::addColumn<bool>("withFFmpeg");
    QTest::addColumn<bool>("withInput");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("code");
    QTest::newRow("no ffmpeg") << false << true << "FFmpegException: FFmpeg not found"
                               << int(FFmpegErrorCode::binaryNotFound);
    QTest::newRow("no input") << true << false << "FFmpegException: Input file not found\n{input}"
                              << int(FFmpegErrorCode::inputNotFound);
    // The tool is looked for first.
    QTest::newRow("neither") << false << false << "FFmpegException: FFmpeg not found"
                             << int(FFmpegErrorCode::binaryNotFound);
}

void TestFFmpegWrapper::upFrontFailuresLeaveTheTaskUntouched()
{
    QFETCH(bool, withFFmpeg);
    QFETCH(bool, withInput);
    QFETCH(QString, expected);
    QFETCH(int, code);
    TestHome home;
    if (!withFFmpeg)
        home.hideSystemTools();
    QTemporaryDir dir;
    const QString input = withInput ? _clip : dir.filePath("missing.mp4");
    const QString output = dir.filePath("out.mp4");
    MediaInfo info;
    info.duration = 1s;
    const auto task = ConvertTask::create(input, info, output, ConvertSettings{});
    // A snapshot of the task's JSON; comparing it afterwards shows that status, timestamps and
    // progress were not touched.
    const nlohmann::ordered_json before = task->toJson();

    FFmpegWrapper wrapper;
    auto stream = wrapper.convert(task);
    // The coroutine awaits only begin(), so the error must be thrown before any event. The stream
    // is taken by reference and lives in this scope.
    checkFFmpegException(ConversionTestKit::errorOf([](auto &s) -> QCoro::Task<> { co_await s.begin(); }(stream)),
                         QString(expected).replace("{input}", input), static_cast<FFmpegErrorCode>(code));
    QVERIFY(task->toJson() == before);
    QVERIFY(!QFileInfo::exists(output));
}

void TestFFmpegWrapper::cancelStopsFFmpegAndRemovesItsOutput_data()
{
    QTest::addColumn<bool>("outputExistedBefore");
    QTest::newRow("output made by the run is removed") << false;
    QTest::newRow("a file that was there stays as it was") << true;
}

void TestFFmpegWrapper::cancelStopsFFmpegAndRemovesItsOutput()
{
    QFETCH(bool, outputExistedBefore);
    QTemporaryDir out;
    const QString output = out.filePath("long.mp4");
    if (outputExistedBefore)
        TestSupport::writeFile(output, "an older file of the user");
    const auto task = taskFor(_longClip, output, ConversionTestKit::slowSettings());
    // Overwrite is allowed only when a file is already there, so the run may start in both rows.
    task->setOverwrite(outputExistedBefore);
    // ffmpeg writes to this path, derived from the output and the task id; the destination itself
    // is replaced only after success.
    const QString written = OutputFile::partPathFor(output, task->id());
    FFmpegWrapper wrapper;

    qint64 pid = 0;
    bool cancelled = false;
    bool outputWhileRunning = false;
    const auto run = await(collect(wrapper.convert(task), [&](const ConvertProgress &) -> QCoro::Task<> {
        // Guarded by pid, so the cancel happens once, at the first event; later events return at
        // once.
        if (pid != 0)
            co_return;
        pid = wrapper.processManager().getProcess(task->id())->pid();
        // The part file must already exist while ffmpeg runs, so the check afterwards proves the
        // cancel removed it.
        outputWhileRunning = QFileInfo::exists(written);
        cancelled = co_await wrapper.cancel(task->id());
    }));
    QVERIFY(pid > 0);
    QVERIFY(cancelled);
    QVERIFY(!TestSupport::processAlive(pid));
    QVERIFY(outputWhileRunning);
    QVERIFY(!run.failed);
    QCOMPARE(run.events.last().state, TaskStatus::cancelled);
    QCOMPARE(task->status(), TaskStatus::cancelled);
    QVERIFY(task->completedAt());
    // A cancel leaves the destination as before: absent when it was absent, holding the older
    // content otherwise.
    QCOMPARE(QFileInfo::exists(output), outputExistedBefore);
    QVERIFY(!QFileInfo::exists(written));
    if (outputExistedBefore) {
        QFile older(output);
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("an older file of the user"));
    }
    QTRY_COMPARE(wrapper.processManager().activeCount(), 0);
}

void TestFFmpegWrapper::cancelUnknownTaskIsFalse()
{
    FFmpegWrapper wrapper;
    // An unknown id answers false without starting anything.
    QVERIFY(!await(wrapper.cancel("no-such-task")));
}

void TestFFmpegWrapper::cancelWhileFFmpegIsStarting_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("cancel") << false;
    QTest::newRow("cancelAll") << true;
}

void TestFFmpegWrapper::cancelWhileFFmpegIsStarting()
{
    QFETCH(bool, all);
    QTemporaryDir out;
    const QString output = out.filePath("long.mp4");
    const auto task = taskFor(_longClip, output, ConversionTestKit::slowSettings());
    FFmpegWrapper wrapper;
    // Read at once: the stream runs up to its first wait, before ffmpeg can be killed.
    auto reading = collect(wrapper.convert(task));
    QVERIFY(!wrapper.processManager().getProcess(task->id()));
    if (all)
        await(wrapper.cancelAll());
    else
        QVERIFY(await(wrapper.cancel(task->id())));
    // The reading task is awaited only after the cancel and must end cancelled, not failed.
    const auto run = await(std::move(reading));
    QVERIFY(!run.failed);
    QCOMPARE(run.events.last().state, TaskStatus::cancelled);
    QCOMPARE(task->status(), TaskStatus::cancelled);
    QVERIFY(!QFileInfo::exists(output));
    QTRY_COMPARE(wrapper.processManager().activeCount(), 0);
}

void TestFFmpegWrapper::outputDeletedBeforeTheExit()
{
    TestHome home;
    QTemporaryDir dir;
    const QString output = dir.filePath("out.mp4");
    // The output exists when the last block arrives, and is gone when ffmpeg exits 0.
    const auto task = fakeTask(dir.filePath("in.mp4"), output);
    // ffmpeg writes under the temporary name beside the output.
    const QString written = OutputFile::partPathFor(output, task->id());
    // The script reports progress, creates the part file, reports the end, waits, removes the part
    // file and exits 0. The success exit alone must not count as a finished conversion.
    installFakeTool("ffmpeg", {"outs", "out_time_us=1000000\nprogress=continue\n", "touch", written, "outs",
                               "out_time_us=2000000\nprogress=end\n", "sleep", "300", "rm", written, "exit", "0"});
    FFmpegWrapper wrapper;
    const auto run = await(collect(wrapper.convert(task)));
    QVERIFY(!run.failed);
    QCOMPARE(run.events.last().state, TaskStatus::failed);
    QCOMPARE(task->status(), TaskStatus::failed);
    QCOMPARE(task->errorMessage(), std::optional<QString>("Output file was not created"));
}

void TestFFmpegWrapper::failedRunRemovesOnlyItsOwnOutput_data()
{
    QTest::addColumn<bool>("outputExistedBefore");
    QTest::addColumn<QString>("stderrText");
    QTest::addColumn<QString>("message");
    // Empty stderr gives the generic message; an error line becomes the message itself.
    QTest::newRow("own output, no hint") << false << "" << "Conversion failed";
    QTest::newRow("own output, error line") << false << "Error while filtering: Cannot allocate memory\n"
                                            << "Error while filtering: Cannot allocate memory";
    QTest::newRow("older file") << true << "" << "Conversion failed";
}

void TestFFmpegWrapper::failedRunRemovesOnlyItsOwnOutput()
{
    QFETCH(bool, outputExistedBefore);
    QFETCH(QString, stderrText);
    QFETCH(QString, message);
    TestHome home;
    QTemporaryDir dir;
    const QString output = dir.filePath("out.mp4");
    if (outputExistedBefore)
        TestSupport::writeFile(output, "an older file of the user");
    const auto task = fakeTask(dir.filePath("in.mp4"), output);
    // Even when the task may replace the older file, a failed run leaves it as it was.
    task->setOverwrite(true);
    const QString written = OutputFile::partPathFor(output, task->id());
    // The script creates the part file, reports one progress block, writes the row's stderr text
    // and exits 1.
    installFakeTool("ffmpeg", {"touch", written, "outs", "out_time_us=1000000\nprogress=continue\n", "errs",
                               stderrText, "exit", "1"});
    FFmpegWrapper wrapper;
    const auto run = await(collect(wrapper.convert(task)));
    QCOMPARE(run.events.last().state, TaskStatus::failed);
    QCOMPARE(task->errorMessage(), std::optional<QString>(message));
    // Only the run's part file is removed; an older destination file keeps its content.
    QCOMPARE(QFileInfo::exists(output), outputExistedBefore);
    QVERIFY(!QFileInfo::exists(written));
    if (outputExistedBefore) {
        QFile older(output);
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("an older file of the user"));
    }
}

void TestFFmpegWrapper::programThatCannotStart()
{
    TestHome home;
    // Found and executable, but the system cannot run it.
    const QString ffmpeg = installFakeTool("ffmpeg", {});
    TestSupport::writeFile(ffmpeg, "#!/nonexistent/interpreter\n", true);
    QTemporaryDir dir;
    const auto task = fakeTask(dir.filePath("in.mp4"), dir.filePath("out.mp4"));
    FFmpegWrapper wrapper;
    const auto run = await(collect(wrapper.convert(task)));
    QVERIFY(!run.failed); // reported through the task, not as a stream error
    // Exactly one event: the failed one.
    QCOMPARE(run.events.size(), 1);
    QCOMPARE(run.events.last().state, TaskStatus::failed);
    QCOMPARE(task->status(), TaskStatus::failed);
    QVERIFY(task->errorMessage() && !task->errorMessage()->isEmpty());
}

void TestFFmpegWrapper::resultThatIsNotWholeNeverReplacesTheFile_data()
{
    QTest::addColumn<QString>("stderrText");
    QTest::addColumn<bool>("writesClip"); // the result is a real clip, else an empty file
    QTest::addColumn<int>("expectedSeconds");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("throughWorkers"); // the result is read by the shared probe's workers
    // ffmpeg 5.1 exits 0 after these on a full disk.
    QTest::newRow("trailer not written") << "Error writing trailer of out.mkv: No space left on device\n"
                                            "Error closing file out.mkv: No space left on device\n"
                                         << true << 1 << "No space left on device" << false;
    QTest::newRow("file not closed") << "Error closing file out.mkv: Input/output error\n" << true << 1
                                     << "Error closing file out.mkv: Input/output error" << false;
    // Each silent case runs twice: once with the wrapper's own probe reading the result, once
    // through the shared cache's probe workers.
    for (const bool workers : {false, true}) {
        const char *reader = workers ? ", probe workers" : ", inner probe";
        QTest::addRow("silent, unreadable result%s", reader)
            << "" << false << 1 << "결과 파일이 완전하지 않습니다 (읽을 수 없는 파일)" << workers;
        // A real one-second clip, measured against an expected 20 seconds.
        QTest::addRow("silent, short result%s", reader)
            << "" << true << 20 << "결과 파일이 완전하지 않습니다 (길이 00:01, 예상 00:20)" << workers;
    }
}

void TestFFmpegWrapper::resultThatIsNotWholeNeverReplacesTheFile()
{
    QFETCH(QString, stderrText);
    QFETCH(bool, writesClip);
    QFETCH(int, expectedSeconds);
    QFETCH(QString, message);
    QFETCH(bool, throughWorkers);
    TestHome home;
    QTemporaryDir dir;
    const QString output = dir.filePath("keep.mkv");
    TestSupport::writeFile(output, "the user's good file");
    const auto task = fakeTask(dir.filePath("in.mp4"), output);
    // A new task is built from a copy of the MediaInfo with the row's duration, so the part path
    // below must use this task's id.
    MediaInfo info = task->mediaInfo();
    info.duration = std::chrono::seconds(expectedSeconds);
    const auto described = ConvertTask::create(task->inputPath(), info, output, ConvertSettings{});
    // Overwrite is allowed, yet a result that is not whole must still leave the user's file
    // intact.
    described->setOverwrite(true);
    // A stand-in ffmpeg that writes its result (a real one-second clip or nothing), says what it
    // says, and exits 0.
    const QString written = OutputFile::partPathFor(output, described->id());
    QString script = QStringLiteral("#!/bin/sh\n");
    // Either copies the real clip to the part path or creates it empty with ': >'.
    script += writesClip ? QStringLiteral("cp '%1' '%2'\n").arg(_clip, written) : QStringLiteral(": > '%1'\n").arg(written);
    // The script exits 0 after reporting the end, so only the wrapper's check of the result can
    // catch the problem.
    script += QStringLiteral("printf 'out_time_us=1000000\\nprogress=end\\n'\nprintf '%1' >&2\nexit 0\n").arg(stderrText);
    TestSupport::writeFile(installFakeTool("ffmpeg", {}), script.toUtf8(), true);
    FFmpegWrapper wrapper;
    // The cache wraps the wrapper's own probe and is installed only for the worker rows.
    MediaProbeCache shared(wrapper.probe());
    if (throughWorkers)
        wrapper.setProbeCache(&shared);
    const auto run = await(collect(wrapper.convert(described)));
    QVERIFY(!run.failed);
    // One worker starts only in worker rows where a worker program exists. The failed result is
    // never cached.
    QCOMPARE(shared.workers().startedWorkerCount(), throughWorkers && ProbeWorkerPool::workerProgram() ? 1 : 0);
    QCOMPARE(shared.cachedCount(), 0);
    QCOMPARE(described->status(), TaskStatus::failed);
    QCOMPARE(described->errorMessage(), std::optional<QString>(message));
    QCOMPARE(TestSupport::readFile(output), QByteArray("the user's good file"));
    QVERIFY(!QFileInfo::exists(written));
}

void TestFFmpegWrapper::conversionThatCannotFitIsRefusedUpFront()
{
    QTemporaryDir out;
    const QString output = out.filePath("big.mp4");
    ConvertSettings settings;
    VideoSettings video = VideoSettings::standard();
    video.qualityMode = QualityMode::targetSize;
    // 1024³ MB is 1024 TB. The size check must refuse this before ffmpeg starts.
    video.targetSizeMb = 1024.0 * 1024.0 * 1024.0; // a petabyte
    settings.videoSettings = video;
    const auto task = taskFor(_clip, output, settings);
    FFmpegWrapper wrapper;
    const auto run = await(collect(wrapper.convert(task)));
    QCOMPARE(task->status(), TaskStatus::failed);
    QVERIFY2(task->errorMessage()->startsWith("디스크 공간이 부족합니다 ("), qPrintable(*task->errorMessage()));
    QVERIFY(task->errorMessage()->endsWith(" 필요)"));
    // Hidden entries are included, so a leftover part file would also be caught.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(wrapper.processManager().activeCount(), 0);
}

void TestFFmpegWrapper::floodOfWarningsStillGivesTheCause()
{
    TestHome home;
    QTemporaryDir dir;
    const auto task = fakeTask(dir.filePath("in.mp4"), dir.filePath("out.mp4"));
    // The cause comes first, then a flood of warnings that only the last few hundred of are kept.
    const QString script = QStringLiteral("#!/bin/sh\n"
                                          "echo 'Error opening filters!' >&2\n"
                                          "yes 'Past duration 0.999 too large' | head -n 300000 >&2\n"
                                          "exit 1\n");
    TestSupport::writeFile(installFakeTool("ffmpeg", {}), script.toUtf8(), true);
    FFmpegWrapper wrapper;
    const auto run = await(collect(wrapper.convert(task)));
    QCOMPARE(task->status(), TaskStatus::failed);
    QCOMPARE(task->errorMessage(), std::optional<QString>("Error opening filters!"));
}

QTEST_GUILESS_MAIN(TestFFmpegWrapper)
#include "tst_FFmpegWrapper.moc"
