/*
 * Integration tests that drive EditService against real ffmpeg and ffprobe on small generated
 * clips, then check each result by probing the files it wrote. The pure string builders (duration
 * text, speed, scale, rotate and flip filters, and the concat list) are compared directly. The
 * editing calls return futures that each test awaits, then it inspects the task's status, error
 * message and progress, and the files left in the output folder and the temp directory.
 * initTestCase makes two shared clips once. init gives every test a fresh folder, home, probe and
 * service, and cleanup destroys the service before the probe it was handed.
 */
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "core/process/PlatformPaths.h"
#include "core/process/RunningProcess.h"
#include "integration/ffmpeg/FakeTool.h"
#include "services/EditService.h"
#include "services/EditServiceException.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

using namespace std::chrono_literals;
using TestSupport::await;

namespace {

// The first stream of that type ("video", "audio"); empty when there is none.
QJsonObject firstStream(const QString &path, const QString &type)
{
    // A missing or malformed "streams" array yields an empty array, so the loop falls through to
    // the empty object.
    const QJsonArray streams = QJsonDocument::fromJson(TestMedia::probeJson(path)).object().value("streams").toArray();
    for (const auto &s : streams)
        if (s.toObject().value("codec_type").toString() == type)
            return s.toObject();
    return {};
}

// Callers that read "width" or "duration" from the empty object when no video stream exists get 0
// or an empty string, so their comparisons fail instead of crashing.
QJsonObject firstVideoStream(const QString &path)
{
    return firstStream(path, "video");
}

// An unreadable or missing file gives an empty array, which never equals the non-empty contents
// the tests expect.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The hidden files edits write before their result is in place.
QStringList unfinishedIn(const QString &folder)
{
    // QDir::Hidden is required because entryList skips hidden files without it, and an empty list
    // would then prove nothing.
    return QDir(folder).entryList(QStringList() << "*.virelta-part-*", QDir::Files | QDir::Hidden);
}

// Reads the probed stream header, not decoded frames; a file with no video stream gives 0x0.
QSize frameSize(const QString &path)
{
    const QJsonObject v = firstVideoStream(path);
    return {v.value("width").toInt(), v.value("height").toInt()};
}

// ffmpeg's own tool output, standard output only; empty on failure.
QByteArray toolOutput(const QString &program, const QStringList &arguments)
{
    // Blocks for at most 120000 ms. A timeout and a non-zero exit both return empty output, so a
    // broken tool makes comparisons fail rather than hang the test.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The size of every decoded video frame of the file, each size once.
QSet<QString> frameSizes(const QString &path)
{
    // With csv=p=0 each frame prints as "width,height" with no section name. section() keeps the
    // first two fields, so a line "160,120" is stored as "160,120". Because the values go into a
    // set, a file whose frames change size shows more than one entry.
    const QByteArray out = toolOutput("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                  "frame=width,height", "-of", "csv=p=0", path});
    QSet<QString> sizes;
    for (const QByteArray &line : out.split('\n'))
        if (!line.trimmed().isEmpty())
            sizes << QString::fromLatin1(line.trimmed()).section(QLatin1Char(','), 0, 1);
    return sizes;
}

// A digest of each video packet as stored that is not a key frame, in order: equal lists mean the
// packets were copied (the concat demuxer rewrites the parameter sets in key frames).
QStringList videoPacketDigests(const QString &path)
{
    // The framemd5 muxer over a stream copy prints one line per stored packet, ending in that
    // packet's MD5; its header lines begin with '#'.
    const QByteArray digests =
        toolOutput("ffmpeg", {"-v", "error", "-i", path, "-map", "0:v:0", "-c", "copy", "-f", "framemd5", "-"});
    // Per-packet flags in the same order as the digest lines; a key frame's flags begin with 'K'.
    const QList<QByteArray> flags = toolOutput("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                           "packet=flags", "-of", "csv=p=0", path})
                                        .trimmed()
                                        .split('\n');
    QStringList deltas;
    // Advances in step with the non-header digest lines. Past the end of flags, value() returns an
    // empty array, which counts as a non-key packet.
    int packet = 0;
    for (const QByteArray &line : digests.split('\n')) {
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        // Key frames are left out because the concat demuxer rewrites their parameter sets, so
        // only delta packets can match byte for byte.
        if (!flags.value(packet++).startsWith('K'))
            deltas << QString::fromLatin1(line.split(',').last().trimmed());
    }
    return deltas;
}

// The cast truncates toward zero: 1.0 gives exactly 1000000 µs, and any fraction of a microsecond
// is dropped.
std::chrono::microseconds seconds(double s)
{
    return std::chrono::microseconds(static_cast<qint64>(s * 1'000'000));
}

} // namespace

class TestEditService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formatsTrimTimes_data();
    void formatsTrimTimes();
    void buildsSpeedFilters_data();
    void buildsSpeedFilters();
    void buildsPictureFilters();
    void writesMergeListWithEscapedQuotes();

    void trimsLosslessAndPrecise_data();
    void trimsLosslessAndPrecise();
    void mergesTwoClipsAndRemovesTheList();
    void failedMergeStillRemovesTheList();
    void mergeOfMatchingFilesCopiesThePackets();
    void mergeOfDifferentFormatsEncodesToTheFirst();
    void mergeWithoutAudioInTheFirstDropsAudio();
    void refusesBadMerges();
    void changesSpeed();
    void refusesSpeedOutOfRange_data();
    void refusesSpeedOutOfRange();
    void resizesToExactSize_data();
    void resizesToExactSize();
    void rotatesAndFlips();
    void noneCopiesTheStreams();
    void publishesEachTaskWhenMadeStartedAndEnded();
    void failsEveryOperationWithoutFFmpeg();
    void failedRunLeavesNoPartialOutput();
    void existingOutputOnlyWithOverwrite();
    void refusesAnOutputThatIsAnInput_data();
    void refusesAnOutputThatIsAnInput();
    void oneWriterPerOutput();
    void cancelledMidRunLeavesNothing();
    void cancelAllBeforeFFmpegStarts();
    void stallLimitEndsOnlyASilentRun_data();
    void stallLimitEndsOnlyASilentRun();

private:
    // Absolute path inside the current test's temporary folder; only valid after init has created
    // _dir.
    QString path(const QString &name) const { return _dir->filePath(name); }
    // Replaced in every init rather than reset in cleanup. The previous folder is removed when the
    // old pointer is destroyed.
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<FFprobeWrapper> _probe;
    // Holds a raw pointer to *_probe, which is why cleanup resets the service before the probe.
    std::unique_ptr<EditService> _service;
    QString _clip;     // 4 s, 160x120, key frame every 5 frames, with audio
    QString _wideClip; // 2 s, 320x120
};

void TestEditService::initTestCase()
{
    // Static, so both clips are generated once, outlive this function and serve every test; the
    // folder is removed at program exit.
    static QTemporaryDir media;
    _clip = media.filePath("clip.mp4");
    TestMedia::Clip clip;
    clip.seconds = 4;
    // A key frame every 5 frames, which at this clip's rate is every 0.2 s. The lossless-trim
    // tolerance depends on this interval.
    clip.extraOutputArgs = QStringList{"-g", "5"};
    TestMedia::make(_clip, clip);
    _wideClip = media.filePath("wide.mp4");
    TestMedia::Clip wide;
    wide.seconds = 2;
    wide.width = 320;
    TestMedia::make(_wideClip, wide);
}

void TestEditService::init()
{
    // Runs before every test function and every data row, so no test sees another's output files
    // or service state.
    _dir = std::make_unique<QTemporaryDir>();
    _home = std::make_unique<TestHome>();
    _probe = std::make_unique<FFprobeWrapper>();
    _service = std::make_unique<EditService>(nullptr, _probe.get());
}

void TestEditService::cleanup()
{
    // Order matters: the service goes first, while the probe and home it may still use are alive.
    _service.reset();
    _probe.reset();
    _home.reset();
}

void TestEditService::formatsTrimTimes_data()
{
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("text");
    QTest::newRow("ten seconds") << qint64(10'000'000) << "00:00:10.000";
    QTest::newRow("length 55.25 s") << qint64(55'250'000) << "00:00:55.250";
    // 3723004500 µs is 1 h 2 min 3.0045 s. The half millisecond is truncated rather than rounded,
    // giving ".004".
    QTest::newRow("sub-millisecond dropped") << qint64(3'723'004'500) << "01:02:03.004";
    // 360000 s is 100 hours; the hour field widens instead of wrapping.
    QTest::newRow("hours beyond two digits") << qint64(360'000'000'000) << "100:00:00.000";
    QTest::newRow("zero") << qint64(0) << "00:00:00.000";
}

void TestEditService::formatsTrimTimes()
{
    QFETCH(qint64, micros);
    QFETCH(QString, text);
    QCOMPARE(EditService::formatDuration(std::chrono::microseconds(micros)), text);
}

void TestEditService::buildsSpeedFilters_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    // The setpts multiplier is 1/factor with four decimals, for example 0.75 gives 1.3333.
    QTest::newRow("1.0") << 1.0 << "setpts=1.0000*PTS" << "atempo=1.0";
    QTest::newRow("2.0") << 2.0 << "setpts=0.5000*PTS" << "atempo=2.0";
    QTest::newRow("0.75") << 0.75 << "setpts=1.3333*PTS" << "atempo=0.75";
    QTest::newRow("1.5") << 1.5 << "setpts=0.6667*PTS" << "atempo=1.5";
    // Factors outside 0.5 to 2.0 become a chain of atempo stages that multiply to the factor. Here
    // 2.0 × 1.5 = 3.0.
    QTest::newRow("3.0") << 3.0 << "setpts=0.3333*PTS" << "atempo=2.0,atempo=1.5";
    QTest::newRow("4.0") << 4.0 << "setpts=0.2500*PTS" << "atempo=2.0,atempo=2.0";
    QTest::newRow("0.25") << 0.25 << "setpts=4.0000*PTS" << "atempo=0.5,atempo=0.5";
    // 0.5 × 0.6 = 0.3: the first stage takes the limit and the second takes the remainder.
    QTest::newRow("0.3") << 0.3 << "setpts=3.3333*PTS" << "atempo=0.5,atempo=0.6";
}

void TestEditService::buildsSpeedFilters()
{
    QFETCH(double, factor);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QCOMPARE(EditService::speedVideoFilter(factor), video);
    QCOMPARE(EditService::speedAudioFilter(factor), audio);
}

void TestEditService::buildsPictureFilters()
{
    // Keeping the aspect scales the picture to fit inside the box, then pads it to the exact size
    // with the picture centred. Without it the picture is simply stretched.
    QCOMPARE(EditService::scaleFilter(1920, 1080, true),
             QStringLiteral("scale=1920:1080:force_original_aspect_ratio=decrease,pad=1920:1080:(ow-iw)/2:(oh-ih)/2"));
    QCOMPARE(EditService::scaleFilter(640, 360, false), QStringLiteral("scale=640:360"));
    QCOMPARE(EditService::transposeFilter(RotateAngle::cw90), QStringLiteral("transpose=1"));
    QCOMPARE(EditService::transposeFilter(RotateAngle::ccw90), QStringLiteral("transpose=2"));
    // A half turn is expressed as two 90° counter-clockwise transposes.
    QCOMPARE(EditService::transposeFilter(RotateAngle::cw180), QStringLiteral("transpose=2,transpose=2"));
    QCOMPARE(EditService::flipFilter(FlipDirection::horizontal), QStringLiteral("hflip"));
    QCOMPARE(EditService::flipFilter(FlipDirection::vertical), QStringLiteral("vflip"));
    QCOMPARE(EditService::flipFilter(FlipDirection::both), QStringLiteral("hflip,vflip"));
}

void TestEditService::writesMergeListWithEscapedQuotes()
{
    // Each path is single-quoted. An embedded quote becomes '\'' (close the quote, escaped quote,
    // reopen), and the lines are joined by '\n' with no trailing newline.
    QCOMPARE(EditService::concatListContent({"/a/it's.mp4", "/b/plain.mp4"}),
             QStringLiteral("file '/a/it'\\''s.mp4'\nfile '/b/plain.mp4'"));
}

void TestEditService::trimsLosslessAndPrecise_data()
{
    QTest::addColumn<TrimMode>("mode");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("shared"); // through the shared probe (its workers check the result)
    // Copying cuts at key frames (every 0.2 s here); re-encoding cuts at the frame.
    for (const bool shared : {false, true}) {
        const char *probe = shared ? ", shared probe" : "";
        QTest::addRow("lossless%s", probe) << TrimMode::lossless << 0.25 << shared;
        QTest::addRow("precise%s", probe) << TrimMode::precise << 0.05 << shared;
    }
}

void TestEditService::trimsLosslessAndPrecise()
{
    QFETCH(TrimMode, mode);
    QFETCH(double, tolerance);
    QFETCH(bool, shared);
    // The cache lives on the stack, so the service's pointer to it is cleared again before it goes
    // out of scope.
    MediaProbeCache cache(*_probe);
    if (shared)
        _service->setProbeCache(&cache);
    const QString out = path("cut.mp4");
    // Cuts from 1 s to 3 s of the 4 s clip, so the expected length is 2.0 s.
    const auto task = await(_service->trim(_clip, out, seconds(1.0), seconds(3.0), mode));
    _service->setProbeCache(nullptr);
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    // Only the input is kept; the result was read as written.
    QCOMPARE(cache.cachedCount(), shared ? 1 : 0);
    // The video stream's own length: a stream copy may start a little after zero, which the
    // container's duration would add.
    const double length = firstVideoStream(out).value("duration").toString().toDouble();
    QVERIFY2(qAbs(length - 2.0) <= tolerance, qPrintable(QString::number(length)));
}

void TestEditService::mergesTwoClipsAndRemovesTheList()
{
    // A name with an apostrophe and spaces exercises the concat-list quoting end to end through
    // ffmpeg.
    const QString quoted = path("it's a clip.mp4");
    QVERIFY(QFile::copy(_clip, quoted));
    const QString out = path("merged.mp4");
    const auto task = await(_service->merge({quoted, _clip}, out));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    // Two copies of the 4 s clip should give 8 s, within 0.2 s.
    QVERIFY(qAbs(TestMedia::durationOf(out) - 8.0) < 0.2);
    // An empty temp directory shows the concat list file was deleted. This relies on nothing else
    // writing files there during the test.
    QVERIFY(QDir(PlatformPaths::getTempDirectory()).entryList(QDir::Files).isEmpty());
}

void TestEditService::failedMergeStillRemovesTheList()
{
    const QString notMedia = path("notes.txt");
    TestSupport::writeFile(notMedia, "not a video");
    // A text file cannot be demuxed, so ffmpeg fails, and the list file must be removed on this
    // path too.
    const auto task = await(_service->merge({notMedia, notMedia}, path("merged.mp4")));
    QVERIFY(task->status() == EditTaskStatus::failed);
    QVERIFY(!QFile::exists(path("merged.mp4")));
    QVERIFY(task->errorMessage().has_value() && !task->errorMessage()->isEmpty());
    // The error is expected as a single line, not ffmpeg's multi-line log.
    QVERIFY(!task->errorMessage()->contains('\n'));
    QVERIFY(QDir(PlatformPaths::getTempDirectory()).entryList(QDir::Files).isEmpty());
}

void TestEditService::mergeOfMatchingFilesCopiesThePackets()
{
    const QString copy = path("copy.mp4");
    QVERIFY(QFile::copy(_clip, copy));
    // A byte-identical copy should show no differences in the plan, so the merge is expected to
    // copy packets rather than encode.
    const MergePlan plan = await(_service->mergePlan({_clip, copy}));
    QVERIFY2(!plan.reencodes(), qPrintable(plan.differences.join(',')));
    QCOMPARE(plan.inputs.size(), 2);
    const QString out = path("merged.mp4");
    const auto task = await(_service->merge({_clip, copy}, out));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    // Every packet of the result is one of the inputs' as stored: nothing was encoded again.
    const QStringList once = videoPacketDigests(_clip);
    QVERIFY(!once.isEmpty());
    // The result's delta packets must equal the input's twice over, in order, which only holds if
    // nothing was re-encoded.
    QCOMPARE(videoPacketDigests(out), once + once);
}

void TestEditService::mergeOfDifferentFormatsEncodesToTheFirst()
{
    // 720p with 44.1 kHz audio, 480p without audio, 480p with 48 kHz audio.
    const QString first = path("first.mp4");
    const QString silent = path("silent.mp4");
    const QString other = path("other.mp4");
    TestMedia::make(first, {.width = 1280, .height = 720, .fps = 10});
    TestMedia::make(silent, {.width = 854, .height = 480, .fps = 10, .audio = false});
    TestMedia::make(other, {.width = 854, .height = 480, .fps = 10, .sampleRate = 48000});

    const QStringList inputs{first, silent, other};
    const MergePlan plan = await(_service->mergePlan(inputs));
    // Differences are reported in this order: frame size, whether audio is present, and sample
    // rate.
    QCOMPARE(plan.differences, QStringList({"resolution", "audio", "sampleRate"}));

    const QString out = path("merged.mp4");
    QList<double> progress;
    // Captures progress by reference. The connection is tied to this test object and the service,
    // so it ends when cleanup destroys the service.
    connect(_service.get(), &EditService::tasksChanged, this, [&] {
        if (!_service->tasks().isEmpty())
            progress << _service->tasks().last()->progress();
    });
    const auto task = await(_service->merge(inputs, out));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    // Every decoded frame is 1280x720, so the 480p inputs were scaled to match the first file.
    QCOMPARE(frameSizes(out), QSet<QString>{"1280,720"});
    // The output audio follows the first file's 44.1 kHz, even though the last input has 48 kHz
    // audio.
    QCOMPARE(firstStream(out, "audio").value("sample_rate").toString(), QStringLiteral("44100"));
    QVERIFY2(qAbs(TestMedia::durationOf(out) - 3.0) < 0.3, qPrintable(QString::number(TestMedia::durationOf(out))));
    // Progress is measured against the three files together, so it never overshoots.
    for (const double p : std::as_const(progress))
        QVERIFY(p >= 0.0 && p <= 1.0);
    QVERIFY(unfinishedIn(_dir->path()).isEmpty());
}

void TestEditService::mergeWithoutAudioInTheFirstDropsAudio()
{
    // A leading '-' makes the relative name look like an ffmpeg option once it is passed as a bare
    // argument.
    const QString silent = path("-silent.mp4");
    TestMedia::Clip clip;
    clip.audio = false;
    TestMedia::make(silent, clip);
    const QString out = path("merged.mp4");
    // A name that looks like an option still reaches ffmpeg as a file.
    const QString before = QDir::currentPath();
    // The scope guard restores the working directory even when a QVERIFY returns early.
    const auto restore = qScopeGuard([before] { QDir::setCurrent(before); });
    QDir::setCurrent(_dir->path());
    // The relative name resolves only because the working directory was just changed to the test
    // folder.
    const auto task = await(_service->merge({"-silent.mp4", _wideClip}, out));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    // The first input has no audio, so the result has none, even though the wide clip does.
    QVERIFY(firstStream(out, "audio").isEmpty());
    // Frame size follows the first input: 160x120, not the wide clip's 320x120.
    QCOMPARE(frameSizes(out), QSet<QString>{"160,120"});
    QVERIFY(qAbs(TestMedia::durationOf(out) - 3.0) < 0.3);
}

void TestEditService::refusesBadMerges()
{
    QSignalSpy published(_service.get(), &EditService::taskStream);
    // A single input is rejected by an exception thrown through await, before any task exists.
    QVERIFY_THROWS_EXCEPTION(EditServiceException, await(_service->merge({_clip}, path("m.mp4"))));
    // Repeated only to check the exact message; the line above already fails the test if no
    // exception is thrown.
    try {
        await(_service->merge({_clip}, path("m.mp4")));
    } catch (const EditServiceException &e) {
        QCOMPARE(e.toString(), QStringLiteral("EditServiceException: At least 2 files required for merge"));
    }
    // A path containing a newline would add its own "file" line to the concat list, so it must be
    // refused before a task is made.
    QVERIFY_THROWS_EXCEPTION(EditServiceException, await(_service->merge({_clip, path("a\nfile '/etc/passwd'.mp4")}, path("m.mp4"))));
    QVERIFY(_service->tasks().isEmpty());
    // A refusal publishes nothing on taskStream and records no task.
    QCOMPARE(published.count(), 0);
}

void TestEditService::changesSpeed()
{
    const QString out = path("fast.mp4");
    // Doubling the speed of the 4 s clip should leave about 2 s.
    const auto task = await(_service->changeSpeed(_clip, out, 2.0));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    QVERIFY(qAbs(TestMedia::durationOf(out) - 2.0) < 0.15);
    // The exact bounds 4.0 and 0.25 must be accepted, and they exercise the two-stage atempo
    // chains.
    for (double factor : {4.0, 0.25}) {
        const auto edge = await(_service->changeSpeed(_wideClip, path(QString("edge-%1.mp4").arg(factor)), factor));
        QVERIFY2(edge->status() == EditTaskStatus::completed, qPrintable(edge->errorMessage().value_or("")));
    }
}

void TestEditService::refusesSpeedOutOfRange_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("4.01") << 4.01;
    QTest::newRow("0.24") << 0.24;
    // NaN fails every comparison, so the range check must still reject it as out of range.
    QTest::newRow("zero") << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestEditService::refusesSpeedOutOfRange()
{
    QFETCH(double, factor);
    try {
        await(_service->changeSpeed(_clip, path("x.mp4"), factor));
        QFAIL("accepted");
    } catch (const EditServiceException &e) {
        QCOMPARE(e.message(), QStringLiteral("Speed must be between 0.25 and 4.0"));
    }
    // Rejection happens before a task is recorded or the output path is touched.
    QVERIFY(_service->tasks().isEmpty());
    QVERIFY(!QFile::exists(path("x.mp4")));
}

void TestEditService::resizesToExactSize_data()
{
    QTest::addColumn<bool>("keepAspect");
    QTest::newRow("keeping the aspect (padded)") << true;
    QTest::newRow("stretched") << false;
}

void TestEditService::resizesToExactSize()
{
    QFETCH(bool, keepAspect);
    const QString out = path("resized.mp4");
    // A 320x120 input resized to 200x200 must come out exactly 200x200 in both modes: padded in
    // one, stretched in the other.
    const auto task = await(_service->resize(_wideClip, out, 200, 200, keepAspect));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    QCOMPARE(frameSize(out), QSize(200, 200));
}

void TestEditService::rotatesAndFlips()
{
    const QString rotated = path("rotated.mp4");
    const auto r = await(_service->rotate(_wideClip, rotated, RotateAngle::cw90));
    QVERIFY2(r->status() == EditTaskStatus::completed, qPrintable(r->errorMessage().value_or("")));
    // A quarter turn swaps the dimensions, so 320x120 becomes 120x320.
    QCOMPARE(frameSize(rotated), QSize(120, 320));

    const QString flipped = path("flipped.mp4");
    const auto f = await(_service->flip(_wideClip, flipped, FlipDirection::both));
    QVERIFY2(f->status() == EditTaskStatus::completed, qPrintable(f->errorMessage().value_or("")));
    // Flipping both ways keeps the size.
    QCOMPARE(frameSize(flipped), QSize(320, 120));
}

void TestEditService::noneCopiesTheStreams()
{
    const QString out = path("same.mp4");
    const auto task = await(_service->rotate(_wideClip, out, RotateAngle::none));
    QVERIFY(task->status() == EditTaskStatus::completed);
    // The same frame count and h264 codec as the input are consistent with the streams being
    // copied rather than filtered for RotateAngle::none.
    QCOMPARE(firstVideoStream(out).value("nb_frames"), firstVideoStream(_wideClip).value("nb_frames"));
    QCOMPARE(firstVideoStream(out).value("codec_name").toString(), QStringLiteral("h264"));
    const auto flipped = await(_service->flip(_wideClip, path("same2.mp4"), FlipDirection::none));
    QVERIFY(flipped->status() == EditTaskStatus::completed);
}

void TestEditService::publishesEachTaskWhenMadeStartedAndEnded()
{
    QSignalSpy published(_service.get(), &EditService::taskStream);
    const auto task = await(_service->flip(_wideClip, path("p.mp4"), FlipDirection::vertical));
    // Made (waiting for its turn), started, ended.
    QCOMPARE(published.count(), 3);
    // The first emission already carries the same task that await later returns.
    QCOMPARE(published.at(0).at(0).value<std::shared_ptr<EditTask>>()->id(), task->id());
    QCOMPARE(_service->tasks().size(), 1);
    QCOMPARE(task->outputPath(), path("p.mp4"));
}

void TestEditService::failsEveryOperationWithoutFFmpeg()
{
    // From here on, the tests expect every operation to report "FFmpeg not found".
    _home->hideSystemTools();
    const QString out = path("never.mp4");
    QList<std::shared_ptr<EditTask>> tasks;
    // The same output path is reused across all six calls, since none of them is expected to
    // create it.
    tasks << await(_service->trim(_clip, out, 0s, 1s, TrimMode::lossless));
    tasks << await(_service->merge({_clip, _clip}, out));
    tasks << await(_service->changeSpeed(_clip, out, 1.5));
    tasks << await(_service->resize(_clip, out, 10, 10, true));
    tasks << await(_service->rotate(_clip, out, RotateAngle::cw90));
    // FlipDirection::none is included because even the copy path needs ffmpeg.
    tasks << await(_service->flip(_clip, out, FlipDirection::none));
    for (const auto &task : tasks) {
        QVERIFY(task->status() == EditTaskStatus::failed);
        QCOMPARE(task->errorMessage(), std::optional<QString>("FFmpeg not found"));
    }
    QVERIFY(!QFile::exists(out));
    QVERIFY(QDir(PlatformPaths::getTempDirectory()).entryList(QDir::Files).isEmpty());
}

void TestEditService::failedRunLeavesNoPartialOutput()
{
    // The MP3 muxer takes no video: ffmpeg creates the file, then refuses.
    const QString fresh = path("fresh.mp3");
    // Resizing into an .mp3 must fail, and the file ffmpeg created must be gone afterwards.
    const auto failed = await(_service->resize(_wideClip, fresh, 100, 100, false));
    QVERIFY(failed->status() == EditTaskStatus::failed);
    QVERIFY(!QFile::exists(fresh));

    // A file that was there before the run, even one the edit may replace, stays as it was.
    const QString existing = path("existing.mp3");
    TestSupport::writeFile(existing, "keep me");
    // The final true allows replacing an existing output; the failed run must still leave the old
    // bytes intact.
    const auto again = await(_service->resize(_wideClip, existing, 100, 100, false, true));
    QVERIFY(again->status() == EditTaskStatus::failed);
    QCOMPARE(contentsOf(existing), QByteArray("keep me"));
    // No hidden part files may remain after either failure.
    QCOMPARE(unfinishedIn(_dir->path()), QStringList());
}

void TestEditService::existingOutputOnlyWithOverwrite()
{
    const QString taken = path("taken.mp4");
    TestSupport::writeFile(taken, "the user's own file");
    try {
        // Without the overwrite flag an existing file is refused by an exception, before any task
        // exists.
        await(_service->flip(_wideClip, taken, FlipDirection::vertical));
        QFAIL("an existing output was accepted");
    } catch (const EditServiceException &e) {
        QCOMPARE(e.message(), "Output file already exists: " + taken);
    }
    QVERIFY(_service->tasks().isEmpty());
    QCOMPARE(contentsOf(taken), QByteArray("the user's own file"));

    // With the flag set, the same call replaces the file with a real 320x120 video.
    const auto replaced = await(_service->flip(_wideClip, taken, FlipDirection::vertical, true));
    QVERIFY2(replaced->status() == EditTaskStatus::completed, qPrintable(replaced->errorMessage().value_or("")));
    QCOMPARE(frameSize(taken), QSize(320, 120));
    QCOMPARE(unfinishedIn(_dir->path()), QStringList());
}

void TestEditService::refusesAnOutputThatIsAnInput_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the same path") << "same";
    QTest::newRow("another spelling") << "dot";
    QTest::newRow("a hard link") << "link";
}

void TestEditService::refusesAnOutputThatIsAnInput()
{
    QFETCH(QString, how);
    const QString input = path("input.mp4");
    QVERIFY(QFile::copy(_wideClip, input));
    const QByteArray before = contentsOf(input);
    QString output = input;
    if (how == "dot")
        output = _dir->path() + "/./input.mp4";
    if (how == "link") {
        output = path("link.mp4");
        // A hard link is a second name for the same file. ::link returns 0 on success, and no
        // comparison of paths can catch this case.
        QCOMPARE(::link(QFile::encodeName(input).constData(), QFile::encodeName(output).constData()), 0);
    }
    // Even with replacing allowed, the input is never written over.
    try {
        // The final true allows overwrite, yet writing over the input must still be refused.
        await(_service->flip(input, output, FlipDirection::both, true));
        QFAIL("accepted");
    } catch (const EditServiceException &e) {
        QVERIFY2(e.message().startsWith("Output is the same file as the input"), qPrintable(e.message()));
    }
    // A merge whose output is one of its inputs is refused as well.
    QVERIFY_THROWS_EXCEPTION(EditServiceException, await(_service->merge({_clip, input}, output, true)));
    QCOMPARE(contentsOf(input), before);
}

void TestEditService::oneWriterPerOutput()
{
    const QString out = path("shared.mp4");
    // Neither future is awaited yet. The first call claims the output path, and the second, made
    // while that claim is held, is expected to fail.
    auto first = _service->resize(_clip, out, 640, 480, false);
    auto second = _service->flip(_wideClip, out, FlipDirection::vertical);
    // The refused task is awaited first; it fails at once without waiting for the running resize
    // to finish.
    const auto refused = await(std::move(second));
    QVERIFY(refused->status() == EditTaskStatus::failed);
    QCOMPARE(refused->errorMessage(), std::optional<QString>("Another task is writing " + out));
    const auto written = await(std::move(first));
    QVERIFY2(written->status() == EditTaskStatus::completed, qPrintable(written->errorMessage().value_or("")));
    // The first writer's 640x480 result is what ends up in the file.
    QCOMPARE(frameSize(out), QSize(640, 480));
}

void TestEditService::cancelledMidRunLeavesNothing()
{
    // A long clip made four times larger: ffmpeg is busy for a good while.
    const QString input = path("long.mp4");
    TestMedia::Clip clip;
    clip.seconds = 30;
    clip.width = 320;
    clip.height = 240;
    TestMedia::make(input, clip);
    const QString out = path("big.mp4");
    QSignalSpy changed(_service.get(), &EditService::tasksChanged);
    // A 30 s clip scaled from 320x240 to 1920x1440 keeps ffmpeg busy long enough to cancel it
    // mid-run.
    auto running = _service->resize(input, out, 1920, 1440, false);
    // The task is recorded as soon as resize is called, before the future completes.
    QCOMPARE(_service->tasks().size(), 1);
    const auto task = _service->tasks().first();
    // The edit tells how far it is.
    QTRY_VERIFY_WITH_TIMEOUT(task->progress() > 0.0, 60000);
    QVERIFY(!changed.isEmpty());
    QVERIFY(task->status() == EditTaskStatus::running);
    // While the run is in progress, its hidden part file exists in the output folder.
    QVERIFY(!unfinishedIn(_dir->path()).isEmpty());

    // Cancelling a running task resolves to true.
    QVERIFY(await(_service->cancel(task->id())));
    const auto ended = await(std::move(running));
    // await returns the very same task object that tasks() held.
    QCOMPARE(ended, task);
    QVERIFY(task->status() == EditTaskStatus::cancelled);
    // No ffmpeg child process may outlive the cancellation.
    QCOMPARE(RunningProcess::liveCount(), 0);
    QVERIFY(!QFile::exists(out));
    QCOMPARE(unfinishedIn(_dir->path()), QStringList());
    // A second cancel of an already ended task resolves to false.
    QVERIFY(!await(_service->cancel(task->id())));
}

void TestEditService::cancelAllBeforeFFmpegStarts()
{
    const QString out = path("never.mp4");
    // Not awaited, so the edit is still starting when cancelAll is called.
    auto running = _service->changeSpeed(_clip, out, 2.0);
    // The edit is still finding its tool and probing its input: the stop waits for ffmpeg.
    await(_service->cancelAll());
    const auto task = await(std::move(running));
    // Cancelled rather than failed, and no process, output or part file is left behind.
    QVERIFY(task->status() == EditTaskStatus::cancelled);
    QCOMPARE(RunningProcess::liveCount(), 0);
    QVERIFY(!QFile::exists(out));
    QCOMPARE(unfinishedIn(_dir->path()), QStringList());
}

void TestEditService::stallLimitEndsOnlyASilentRun_data()
{
    QTest::addColumn<bool>("lively");
    QTest::newRow("silent after one block") << false;
    QTest::newRow("a block every 100 ms, for 4 limits") << true;
}

void TestEditService::stallLimitEndsOnlyASilentRun()
{
    QFETCH(bool, lively);
    QStringList actions;
    // The fake ffmpeg first reports 0.1 s of output time in ffmpeg's key=value progress form.
    actions << "outs" << "out_time_us=100000\nprogress=continue\n";
    if (lively) {
        for (int i = 0; i < 20; ++i)
            actions << "sleep" << "100" << "outs" << QString("out_time_us=%1\nprogress=continue\n").arg((i + 2) * 100000);
        actions << "exit" << "0";
    } else {
        // After its first report the silent variant never writes again, so only the stall limit
        // can end it.
        actions << "forever";
    }
    installFakeTool("ffmpeg", actions);
    // 500 ms without progress ends a run; the expected message shows this as 0.5 s.
    _service->setStallLimit(500ms);
    const auto task = await(_service->flip(_wideClip, path("stall.mp4"), FlipDirection::vertical));
    QVERIFY(task->status() == EditTaskStatus::failed);
    if (lively) {
        // Ran its whole two seconds; it only wrote no file.
        QCOMPARE(task->errorMessage(), std::optional<QString>("Output file was not created"));
        // The reported 2.1 s exceeds the 2 s clip, yet progress must read exactly 1.0.
        QCOMPARE(task->progress(), 1.0);
    } else {
        QCOMPARE(task->errorMessage(), std::optional<QString>("FFmpeg made no progress for 0.5 s"));
    }
    // Either way, no ffmpeg process may be left running.
    QCOMPARE(RunningProcess::liveCount(), 0);
}

// Runs the tests without a GUI application. The moc include supplies the meta-object for the slots
// declared in this file.
QTEST_GUILESS_MAIN(TestEditService)
#include "tst_EditService.moc"
