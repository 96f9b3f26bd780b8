/*
 * Integration tests of ConvertService running the real ffmpeg and ffprobe, each building its own
 * Rig. createTask is checked for the order of its refusals, its choice of output path and its
 * refusal to overwrite. convertFile returns a stream of progress events that
 * ConversionTestKit::collect drains, with an optional callback per event that the cancel tests use
 * to act mid-run. Failed creations must leave the task list empty and publish nothing on
 * taskStream. Clearing and removing tasks must publish nothing either.
 */
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/ffmpeg/FFprobeException.h"
#include "integration/support/ConversionTestKit.h"
#include "services/ConvertPreset.h"
#include "services/ConvertService.h"
#include "services/ConvertServiceException.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace std::chrono_literals;
using ConversionTestKit::collect;
using TestSupport::await;

namespace {

// The service with its two collaborators, as start-up builds it.
struct Rig {
    // Declared before service, so both wrappers exist before the service receives their addresses
    // and are destroyed after it.
    FFmpegWrapper ffmpeg;
    FFprobeWrapper probe;
    ConvertService service{&ffmpeg, &probe};
};

} // namespace

class TestConvertService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void convertsWithSettingsAndPresets_data();
    void convertsWithSettingsAndPresets();
    void createTaskChecksInOrder_data();
    void createTaskChecksInOrder();
    void targetSizeTooSmallIsRefused();
    void probeFailurePassesThrough();
    void outputPathBesideTheInput();
    void givenOutputPathIsUsedUnchanged();
    void outputsItMayNotWrite();
    void convertFileAddsUnknownTasksAndMakesFolders();
    void unmakeableOutputFolderIsAStreamError();
    void taskStreamIsPublishedAfterTheCall();
    void cancelTask();
    void cancelAllTasksOnlyTouchesRunningOnes();
    void removeAndClear();

private:
    QTemporaryDir _media;
    QString _clip;
    // A longer clip converted with slow settings, so a conversion is still running when the cancel
    // arrives.
    QString _longClip;
};

void TestConvertService::initTestCase()
{
    QVERIFY(_media.isValid());
    _clip = _media.filePath("clip.mov");
    TestMedia::make(_clip);
    _longClip = _media.filePath("long.mp4");
    TestMedia::make(_longClip, ConversionTestKit::longClip());
}

void TestConvertService::convertsWithSettingsAndPresets_data()
{
    QTest::addColumn<ConvertSettings>("settings");
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<QStringList>("streams");
    // formatName is the container name ffprobe reports; the mp4 family reports this whole
    // comma-separated list.
    QTest::newRow("default settings") << ConvertSettings{} << "mov,mp4,m4a,3gp,3g2,mj2"
                                      << QStringList{"video:h264", "audio:aac"};
    QTest::newRow("mp3Extract") << toSettings(ConvertPreset::mp3Extract) << "mp3" << QStringList{"audio:mp3"};
    QTest::newRow("flacExtract") << toSettings(ConvertPreset::flacExtract) << "flac" << QStringList{"audio:flac"};
    QTest::newRow("lossless") << toSettings(ConvertPreset::lossless) << "matroska,webm"
                              << QStringList{"video:h264", "audio:aac"};
}

void TestConvertService::convertsWithSettingsAndPresets()
{
    QFETCH(ConvertSettings, settings);
    QFETCH(QString, formatName);
    QFETCH(QStringList, streams);
    QTemporaryDir out;
    const QString input = out.filePath("clip.mov");
    QVERIFY(QFile::copy(_clip, input));
    Rig rig;

    // No output path is given, so the service derives one whose extension follows
    // settings.outputFormat.
    const auto task = await(rig.service.createTask(input, std::nullopt, settings));
    QCOMPARE(task->status(), TaskStatus::pending);
    QVERIFY(task->outputPath().endsWith(primaryExtension(settings.outputFormat)));
    const auto run = await(collect(rig.service.convertFile(task)));
    QVERIFY2(!run.failed, qPrintable(run.error));
    // At least one progress event before the final completed event.
    QVERIFY(run.events.size() >= 2);
    QCOMPARE(run.events.last().state, TaskStatus::completed);
    QCOMPARE(task->status(), TaskStatus::completed);
    QCOMPARE(task->progress(), 1.0);
    QCOMPARE(ConversionTestKit::formatNameOf(task->outputPath()), formatName);
    QCOMPARE(ConversionTestKit::streamsOf(task->outputPath()), streams);
}

void TestConvertService::createTaskChecksInOrder_data()
{
    QTest::addColumn<bool>("withFFmpeg");
    QTest::addColumn<QString>("inputKind"); // "clip", "missing", or "unreadable" (a clip whose name is not UTF-8)
    QTest::addColumn<QString>("expected");
    // The input is checked first, so a missing file is named even when ffmpeg is missing too.
    QTest::newRow("no input, no ffmpeg") << false << "missing" << "ConvertServiceException: Input file not found: {input}";
    QTest::newRow("no input") << true << "missing" << "ConvertServiceException: Input file not found: {input}";
    QTest::newRow("no ffmpeg") << false << "clip"
                               << "ConvertServiceException: FFmpeg not found. Please install it from Settings.";
    // It exists: it is not "not found", but Qt cannot open it by that name.
    QTest::newRow("name not UTF-8") << true << "unreadable" << "ConvertServiceException: Input file name is not UTF-8: {input}";
}

void TestConvertService::createTaskChecksInOrder()
{
    QFETCH(bool, withFFmpeg);
    QFETCH(QString, inputKind);
    QFETCH(QString, expected);
    TestHome home;
    // Hides the system ffmpeg from this home, so the service cannot find it.
    if (!withFFmpeg)
        home.hideSystemTools();
    QTemporaryDir dir;
    QString input = inputKind == "clip" ? _clip : dir.filePath("missing.mov");
    if (inputKind == "unreadable") {
        QFile clip(_clip);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        // Byte 0xff is not valid UTF-8, so the file is written by its raw encoded path rather than
        // through a QString name.
        input = TestSupport::writeFileAtRawPath(QFile::encodeName(dir.path()) + "/clip\xff.mov", clip.readAll());
    }
    Rig rig;
    // Counts every publication during creation; a refused task must publish none.
    QSignalSpy published(&rig.service, &ConvertService::taskStream);
    const QString error = TestSupport::failureOf(rig.service.createTask(input, std::nullopt, ConvertSettings{}));
    QCOMPARE(error, QString(expected).replace("{input}", input));
    QVERIFY(rig.service.tasks().isEmpty());
    QCOMPARE(published.count(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestConvertService::targetSizeTooSmallIsRefused()
{
    ConvertSettings settings;
    // Target-size mode with 0.001 MB is refused inside createTask, before any task is added.
    settings.videoSettings->qualityMode = QualityMode::targetSize;
    settings.videoSettings->targetSizeMb = 0.001;
    Rig rig;
    const QString error = TestSupport::failureOf(rig.service.createTask(_clip, std::nullopt, settings));
    QVERIFY2(error.startsWith("ConvertServiceException: 목표 크기가 너무 작습니다: "), qPrintable(error));
    QVERIFY(rig.service.tasks().isEmpty());
}

void TestConvertService::probeFailurePassesThrough()
{
    QTemporaryDir dir;
    const QString input = dir.filePath("notes.txt");
    TestSupport::writeFile(input, "plain text, not media");
    Rig rig;
    const QString error = TestSupport::failureOf(rig.service.createTask(input, std::nullopt, ConvertSettings{}));
    // The probe's own exception type and text come through unchanged, not wrapped in a
    // ConvertServiceException.
    QVERIFY2(error.startsWith("FFprobeException: Failed to probe file\n"), qPrintable(error));
    QVERIFY(rig.service.tasks().isEmpty());
}

void TestConvertService::outputPathBesideTheInput()
{
    QTemporaryDir dir;
    const QString input = dir.filePath("movie.avi.mov"); // only the last extension goes
    QVERIFY(QFile::copy(_clip, input));
    Rig rig;
    ConvertSettings settings;
    settings.outputFormat = ContainerFormat::mkv;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const auto task = await(rig.service.createTask(input, std::nullopt, settings));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    // The derived path is the input's folder, the name without its last extension, "_converted_",
    // a millisecond timestamp and the container's extension. For example, movie.avi.mov converted
    // to mkv at stamp 1234 becomes movie.avi_converted_1234.mkv.
    static const QRegularExpression pattern(QStringLiteral("^(.*)/movie\\.avi_converted_(\\d+)\\.mkv$"));
    const QRegularExpressionMatch match = pattern.match(task->outputPath());
    QVERIFY2(match.hasMatch(), qPrintable(task->outputPath()));
    QCOMPARE(match.captured(1), dir.path());
    const qint64 stamp = match.captured(2).toLongLong();
    // The stamp must fall between the clock readings taken just before and just after createTask.
    QVERIFY(stamp >= before && stamp <= after);
    QCOMPARE(task->mediaInfo().filePath, input);
    QVERIFY(task->mediaInfo().duration > 0us);
}

void TestConvertService::givenOutputPathIsUsedUnchanged()
{
    Rig rig;
    const QString given = "/somewhere/else/result.avi"; // the extension need not match the container
    const auto task = await(rig.service.createTask(_clip, given, ConvertSettings{}));
    QCOMPARE(task->outputPath(), given);
    // The given path is taken as is: the task is listed and can be found by its id.
    QCOMPARE(rig.service.tasks(), QList<std::shared_ptr<ConvertTask>>{task});
    QCOMPARE(rig.service.task(task->id()), task);
}

// An existing file is replaced only when asked for; the input itself, by any name, never.
void TestConvertService::outputsItMayNotWrite()
{
    QTemporaryDir dir;
    const QString input = dir.filePath("in.mp4");
    QVERIFY(QFile::copy(_clip, input));
    const QString link = dir.filePath("link.mp4");
    // A hard link is the same file under another name, so the refusal must compare files rather
    // than path strings.
    QCOMPARE(::link(QFile::encodeName(input).constData(), QFile::encodeName(link).constData()), 0);
    const QString taken = dir.filePath("taken.mkv");
    TestSupport::writeFile(taken, "the user's own file");

    Rig rig;
    // Returns the refusal message, or an empty string when createTask succeeds.
    const auto refusal = [&](const QString &output, bool overwrite) {
        try {
            await(rig.service.createTask(input, output, ConvertSettings{}, overwrite));
        } catch (const ConvertServiceException &e) {
            return e.message();
        }
        return QString();
    };
    QCOMPARE(refusal(taken, false), "Output file already exists: " + taken);
    QCOMPARE(refusal(link, true), "Output is the same file as the input: " + link);
    // A path spelled with "/./" still names the input and is refused.
    QCOMPARE(refusal(dir.path() + "/./in.mp4", true), "Output is the same file as the input: " + dir.path() + "/./in.mp4");
    QVERIFY(rig.service.tasks().isEmpty());

    // With overwrite set, the taken file is accepted as the output and replaced by the conversion.
    const auto task = await(rig.service.createTask(input, taken, ConvertSettings{}, true));
    QVERIFY(task->overwrite());
    const auto run = await(collect(rig.service.convertFile(task)));
    QVERIFY2(!run.failed, qPrintable(run.error));
    QCOMPARE(task->status(), TaskStatus::completed);
    // The 19-byte text file must now hold converted media of more than 100 bytes.
    QVERIFY(QFileInfo(taken).size() > 100);
    // No "*.virelta-part-*" files, hidden ones included, are left in the folder after the run.
    QCOMPARE(QDir(dir.path()).entryList(QStringList() << "*.virelta-part-*", QDir::Files | QDir::Hidden), QStringList());
}

void TestConvertService::convertFileAddsUnknownTasksAndMakesFolders()
{
    QTemporaryDir out;
    const QString output = out.filePath("a/b/c/clip.mp3");
    FFprobeWrapper probe;
    // The task is built directly, so the service has never seen it before convertFile.
    const auto task = ConvertTask::create(_clip, await(probe.probe(_clip)), output,
                                          toSettings(ConvertPreset::mp3Extract));
    Rig rig;
    // Creating the stream has no effect: the task is neither listed nor its folders made until the
    // stream is read.
    auto stream = rig.service.convertFile(task);
    QVERIFY(rig.service.tasks().isEmpty()); // nothing happens before the stream is read
    QVERIFY(!QFileInfo::exists(out.filePath("a")));
    const auto run = await(collect(std::move(stream)));
    QVERIFY2(!run.failed, qPrintable(run.error));
    QCOMPARE(rig.service.task(task->id()), task);
    QCOMPARE(task->status(), TaskStatus::completed);
    QVERIFY(QFileInfo(output).isFile());
}

void TestConvertService::unmakeableOutputFolderIsAStreamError()
{
    QTemporaryDir dir;
    TestSupport::writeFile(dir.filePath("blocker"), "a file where a folder should be");
    MediaInfo info;
    info.duration = 1s;
    // The output's parent "blocker" is a regular file, so the folder cannot be made. A one-second
    // duration stands in for the probe.
    const auto task = ConvertTask::create(_clip, info, dir.filePath("blocker/out.mp4"), ConvertSettings{});
    Rig rig;
    const auto run = await(collect(rig.service.convertFile(task)));
    QVERIFY(run.failed);
    QCOMPARE(run.error, "ConvertServiceException: Cannot create output directory: " + dir.filePath("blocker"));
    // The task stays pending because the failure comes before the conversion starts.
    QCOMPARE(task->status(), TaskStatus::pending);
}

void TestConvertService::taskStreamIsPublishedAfterTheCall()
{
    QTemporaryDir out;
    Rig rig;
    QList<std::shared_ptr<ConvertTask>> seen;
    connect(&rig.service, &ConvertService::taskStream, this,
            [&](std::shared_ptr<ConvertTask> task) { seen << task; }, Qt::QueuedConnection);
    const auto task = await(rig.service.createTask(_clip, out.filePath("x.mp4"), ConvertSettings{}));
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(seen.first(), task);

    seen.clear();
    const auto run = await(collect(rig.service.convertFile(task)));
    // One publication per relayed event, each the shared task itself.
    QTRY_COMPARE(seen.size(), run.events.size());
    for (const auto &published : seen)
        QCOMPARE(published.get(), task.get());
}

void TestConvertService::cancelTask()
{
    QTemporaryDir out;
    Rig rig;
    // An unknown id answers false.
    QVERIFY(!await(rig.service.cancelTask("unknown")));
    const auto task = await(rig.service.createTask(_longClip, out.filePath("long.mp4"), ConversionTestKit::slowSettings()));
    // Known, but nothing runs: false, and the task stays as it was.
    QVERIFY(!await(rig.service.cancelTask(task->id())));
    QCOMPARE(task->status(), TaskStatus::pending);

    bool answer = false;
    // The callback runs on each progress event but cancels only on the first one, and records the
    // answer.
    const auto run = await(collect(rig.service.convertFile(task), [&](const ConvertProgress &) -> QCoro::Task<> {
        if (!answer)
            answer = co_await rig.service.cancelTask(task->id());
    }));
    QVERIFY(answer);
    QCOMPARE(task->status(), TaskStatus::cancelled);
    QCOMPARE(run.events.last().state, TaskStatus::cancelled);
    // The partly written output is removed after the cancel.
    QVERIFY(!QFileInfo::exists(task->outputPath()));
}

void TestConvertService::cancelAllTasksOnlyTouchesRunningOnes()
{
    QTemporaryDir out;
    Rig rig;
    const auto running = await(rig.service.createTask(_longClip, out.filePath("r.mp4"), ConversionTestKit::slowSettings()));
    const auto pending = await(rig.service.createTask(_clip, out.filePath("p.mp4"), ConvertSettings{}));
    const auto paused = await(rig.service.createTask(_clip, out.filePath("z.mp4"), ConvertSettings{}));
    // Start followed by pause puts the task in the paused state without running anything.
    paused->start();
    paused->pause();

    qint64 pid = 0;
    const auto run = await(collect(rig.service.convertFile(running), [&](const ConvertProgress &) -> QCoro::Task<> {
        if (pid == 0) {
            // On the first progress event, takes the pid of the running ffmpeg process, then
            // cancels all tasks.
            pid = rig.ffmpeg.processManager().getProcess(running->id())->pid();
            co_await rig.service.cancelAllTasks();
        }
    }));
    QVERIFY(pid > 0);
    // The cancel must have stopped that ffmpeg process.
    QVERIFY(!TestSupport::processAlive(pid));
    QCOMPARE(run.events.last().state, TaskStatus::cancelled);
    QCOMPARE(running->status(), TaskStatus::cancelled);
    // Only the running task is cancelled; the pending and paused tasks keep their states.
    QCOMPARE(pending->status(), TaskStatus::pending);
    QCOMPARE(paused->status(), TaskStatus::paused);
    QVERIFY(!QFileInfo::exists(running->outputPath()));
}

void TestConvertService::removeAndClear()
{
    Rig rig;
    QTemporaryDir out;
    QList<std::shared_ptr<ConvertTask>> tasks;
    // Six tasks, then one moved into each state: pending, running, paused, completed, failed and
    // cancelled.
    for (int i = 0; i < 6; ++i)
        tasks << await(rig.service.createTask(_clip, out.filePath(QString::number(i)), ConvertSettings{}));
    tasks[1]->start();
    tasks[2]->start();
    tasks[2]->pause();
    tasks[3]->complete();
    tasks[4]->fail("x");
    tasks[5]->cancel();
    QSignalSpy published(&rig.service, &ConvertService::taskStream);

    // The completed, failed and cancelled tasks go; the pending, running and paused ones stay in
    // their original order.
    rig.service.clearCompletedTasks();
    QCOMPARE(rig.service.tasks(), (QList<std::shared_ptr<ConvertTask>>{tasks[0], tasks[1], tasks[2]}));
    rig.service.removeTask(tasks[1]->id());
    // An unknown id is ignored without error.
    rig.service.removeTask("unknown");
    QCOMPARE(rig.service.tasks(), (QList<std::shared_ptr<ConvertTask>>{tasks[0], tasks[2]}));
    // Neither clearing nor removing publishes on taskStream.
    QCOMPARE(published.count(), 0);
}

QTEST_GUILESS_MAIN(TestConvertService)
#include "tst_ConvertService.moc"
