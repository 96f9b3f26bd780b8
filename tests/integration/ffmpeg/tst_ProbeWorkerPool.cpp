/*
 * Checks ProbeWorkerPool through MediaProbeCache: each file is probed by the cache's workers and
 * directly by FFprobeWrapper, and the media information, failure text and key frame times must
 * match. initTestCase builds a corpus in a temporary directory, from ordinary, rotated, HDR,
 * NTSC-rate and chaptered media to random bytes, text, truncated and empty files.
 * VIRELTA_PROBE_TEST_HOOKS with the .probe-crash and .probe-hang files drives the crash and hang
 * tests. VIRELTA_PROBE_WORKER turns the worker off or points it at programs that cannot serve, and
 * short idle timeouts let workers end. startedWorkerCount counts every worker launched, while
 * workerCount counts those still alive.
 */
#include "core/FailureReason.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "core/ffmpeg/ProbeWorkerPool.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>
#include <vector>

using namespace std::chrono_literals;
using TestSupport::await;

namespace {

// A probe's result, or the user's sentence for its failure.
struct Outcome {
    // Empty when the probe threw.
    std::optional<MediaInfo> info;
    // The FailureReason text for the thrown error, empty on success, so two outcomes compare equal
    // when both succeeded or both failed with the same sentence.
    QString failure;
};

// Awaits the probe and turns a VireltaException into its explained reason, so tests compare worker
// and ffprobe results without try blocks. Other exception types still propagate.
QCoro::Task<Outcome> outcomeOf(QCoro::Task<MediaInfo> probe)
{
    Outcome outcome;
    try {
        outcome.info = co_await std::move(probe);
    } catch (const VireltaException &error) {
        outcome.failure = FailureReason::explain(error).reason;
    }
    co_return outcome;
}

// Sets an environment variable for one test, and puts the old value back.
class ScopedEnvironment {
public:
    // The old value and whether the variable existed are read before qputenv, so the destructor
    // can tell an empty old value from an unset variable. _name keeps only the pointer, so callers
    // pass literals that outlive the object.
    ScopedEnvironment(const char *name, const QByteArray &value) : _name(name), _old(qgetenv(name)), _had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // A variable that was unset before is removed again, not left as an empty string.
        if (_had)
            qputenv(_name, _old);
        else
            qunsetenv(_name);
    }

private:
    const char *_name;
    QByteArray _old;
    bool _had;
};

} // namespace

// The worker pool behind the probe cache: the same media information as ffprobe, a failing or
// hanging worker costing only its own file, and ffprobe where no worker runs.
class TestProbeWorkerPool : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workerIsFound();
    void sameMediaInfoAsFFprobe_data();
    void sameMediaInfoAsFFprobe();
    void sameKeyFramesAsFFprobe_data();
    void sameKeyFramesAsFFprobe();
    void crashedWorkerFailsOnlyItsFile();
    void hungWorkerIsReplaced();
    void moreFilesThanWorkersKeepTheirResults();
    void fallsBackToFFprobeWithoutWorker_data();
    void fallsBackToFFprobeWithoutWorker();
    void quietWorkersEnd();

private:
    QString media(const QString &name) const { return _dir.filePath(name); }
    QStringList corpus() const;

    QTemporaryDir _dir;
    FFprobeWrapper _ffprobe;
};

void TestProbeWorkerPool::initTestCase()
{
    QVERIFY(_dir.isValid());
    await(_ffprobe.initialize());

    TestMedia::make(media("plain.mp4"), {.seconds = 2.0, .width = 320, .height = 240});
    // A display matrix of -90 degrees, written by the muxer from the legacy tag.
    TestMedia::makeRotated(media("plain.mp4"), media("rotated.mp4"));
    TestMedia::makeTwoVideoStreams(media("two-videos.mkv"));
    TestMedia::makeForcedSubtitle(media("subtitled.mkv"));
    TestMedia::make(media("hdr.mp4"), {.audio = false,
                                       .extraOutputArgs = {"-color_trc", "smpte2084", "-color_primaries", "bt2020",
                                                           "-colorspace", "bt2020nc", "-color_range", "tv"}});
    TestMedia::make(media("audio-only.m4a"), {.video = false, .sampleRate = 48000});
    TestMedia::make(media("pcm.wav"), {.video = false, .audioCodec = QStringLiteral("pcm_s16le")});
    TestMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=30000/1001:duration=1", "-c:v", "libx264",
                       "-pix_fmt", "yuv420p", media("ntsc.mp4")});
    // Non-ASCII letters and both kinds of quotes check that the path reaches the worker unchanged.
    TestMedia::make(media("한글 \"따옴표\" 'name'.mkv"), {.seconds = 1});
    // A name starting with a dash; corpus() gives it relative, so it is passed exactly as a
    // command line would pass it.
    TestMedia::make(media("-leading.mp4"), {.seconds = 1});
    TestMedia::makeChaptered(media("chapters.mkv"));

    QByteArray noise(64 * 1024, Qt::Uninitialized);
    // The fixed seed makes the noise bytes identical on every run, so this file's outcome is
    // reproducible.
    QRandomGenerator generator(7);
    for (char &byte : noise)
        byte = static_cast<char>(generator.bounded(256));
    TestSupport::writeFile(media("noise.mp4"), noise);
    TestSupport::writeFile(media("notes.txt"), "this is not a media file\n");
    QFile whole(media("plain.mp4"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    // Only the first third of plain.mp4, cutting the container short.
    TestSupport::writeFile(media("truncated.mp4"), whole.read(whole.size() / 3));
    TestSupport::writeFile(media("empty.mp4"), QByteArray());

    // A longer clip with a key frame every second, for the cuts.
    TestMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=8", "-c:v", "libx264",
                       "-pix_fmt", "yuv420p", "-g", "25", "-bf", "2", media("gop.mp4")});
    // -g 50 at 25 fps puts a key frame every two seconds, a different spacing from the mp4's
    // 25-frame groups with B-frames.
    TestMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=8", "-c:v", "libx264",
                       "-pix_fmt", "yuv420p", "-g", "50", media("gop.mkv")});
}

QStringList TestProbeWorkerPool::corpus() const
{
    // -leading.mp4 is the only relative entry: sameMediaInfoAsFFprobe switches into the directory
    // for it, and moreFilesThanWorkersKeepTheirResults leaves it out.
    return {media("plain.mp4"),    media("rotated.mp4"),  media("two-videos.mkv"), media("subtitled.mkv"),
            media("hdr.mp4"),      media("audio-only.m4a"), media("pcm.wav"),       media("ntsc.mp4"),
            media("한글 \"따옴표\" 'name'.mkv"), QStringLiteral("-leading.mp4"), media("chapters.mkv"),
            media("noise.mp4"),    media("notes.txt"),    media("truncated.mp4"),  media("empty.mp4"),
            media("gop.mp4")};
}

void TestProbeWorkerPool::workerIsFound()
{
    // The tests run from their own folder of the build tree: the build's worker is found anyway.
    const std::optional<QString> program = ProbeWorkerPool::workerProgram();
    QVERIFY(program);
    QVERIFY(QFileInfo(*program).isExecutable());
}

void TestProbeWorkerPool::sameMediaInfoAsFFprobe_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : corpus())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestProbeWorkerPool::sameMediaInfoAsFFprobe()
{
    QFETCH(QString, path);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(_dir.path()); // "-leading.mp4" is relative, as a command line gives it
    const Outcome fromFFprobe = await(outcomeOf(_ffprobe.probe(path)));
    MediaProbeCache cache(_ffprobe);
    const Outcome fromWorker = await(outcomeOf(cache.probe(path)));
    // Restored before any QCOMPARE can return early, so later rows and tests see the original
    // directory.
    QDir::setCurrent(previous);

    QVERIFY(cache.workers().isAvailable());
    // One probe launched exactly one worker, whether the file succeeded or failed.
    QCOMPARE(cache.workers().startedWorkerCount(), 1);
    QCOMPARE(fromWorker.failure, fromFFprobe.failure);
    QCOMPARE(fromWorker.info.has_value(), fromFFprobe.info.has_value());
    if (fromFFprobe.info) {
        // Printed first, so a difference shows which field it is in.
        QCOMPARE(QString::fromStdString(fromWorker.info->toJson().dump(1)),
                 QString::fromStdString(fromFFprobe.info->toJson().dump(1)));
        QVERIFY(*fromWorker.info == *fromFFprobe.info);
    }
}

void TestProbeWorkerPool::sameKeyFramesAsFFprobe_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("atMs");
    // The times straddle key frames. 999, 1000 and 1001 ms sit around gop.mp4's one-second key
    // frame, and 20000 ms is past the eight-second end.
    const QList<qint64> times = {0, 40, 999, 1000, 1001, 2500, 3960, 7990, 20000};
    for (const char *name : {"gop.mp4", "gop.mkv"}) {
        for (const qint64 ms : times)
            QTest::addRow("%s at %lld ms", name, ms) << media(QString::fromLatin1(name)) << ms;
    }
    QTest::newRow("audio only") << media("audio-only.m4a") << qint64(500);
    QTest::newRow("not media") << media("notes.txt") << qint64(500);
}

void TestProbeWorkerPool::sameKeyFramesAsFFprobe()
{
    QFETCH(QString, path);
    QFETCH(qint64, atMs);
    const std::chrono::microseconds at = std::chrono::milliseconds(atMs);
    MediaProbeCache cache(_ffprobe);
    const auto fromWorker = await(cache.keyFrameAtOrBefore(path, at));
    const auto fromFFprobe = await(_ffprobe.keyFrameAtOrBefore(path, at));
    QCOMPARE(cache.workers().startedWorkerCount(), 1);
    QCOMPARE(fromWorker.has_value(), fromFFprobe.has_value());
    // The times are compared as raw microsecond counts, so both paths must land on exactly the
    // same frame time.
    if (fromFFprobe)
        QCOMPARE(fromWorker->count(), fromFFprobe->count());
}

void TestProbeWorkerPool::crashedWorkerFailsOnlyItsFile()
{
    // The hooks let the worker react to the .probe-crash name; the variable is reset when the test
    // ends.
    ScopedEnvironment hooks("VIRELTA_PROBE_TEST_HOOKS", "1");
    const QString crashing = media("bad.probe-crash");
    TestSupport::writeFile(crashing, "anything");
    MediaProbeCache cache(_ffprobe, 1); // one worker: the next file needs its replacement

    QCoro::Task<Outcome> bad = outcomeOf(cache.probe(crashing));
    QCoro::Task<Outcome> good = outcomeOf(cache.probe(media("plain.mp4")));
    const Outcome crashed = await(std::move(bad));
    const Outcome next = await(std::move(good));
    QVERIFY(!crashed.info);
    QCOMPARE(crashed.failure, QStringLiteral("미디어 파일이 아닙니다"));
    QVERIFY(next.info);
    QCOMPARE(next.info->video->width, 320);
    // Two launched: the worker that crashed on bad.probe-crash and its replacement, which read
    // plain.mp4.
    QCOMPARE(cache.workers().startedWorkerCount(), 2);
    QVERIFY(cache.workers().isAvailable());

    // The replacement goes on answering.
    QVERIFY(await(outcomeOf(cache.probe(media("ntsc.mp4")))).info);
    // Still two: the replacement stayed alive and served ntsc.mp4 without a new launch.
    QCOMPARE(cache.workers().startedWorkerCount(), 2);
}

void TestProbeWorkerPool::hungWorkerIsReplaced()
{
    ScopedEnvironment hooks("VIRELTA_PROBE_TEST_HOOKS", "1");
    const QString hanging = media("stuck.probe-hang");
    TestSupport::writeFile(hanging, "anything");
    MediaProbeCache cache(_ffprobe, 1);
    // Long enough for the replacement, started cold on a loaded machine, to read a good file.
    cache.workers().setTimeLimit(3s);

    QCoro::Task<Outcome> stuck = outcomeOf(cache.probe(hanging));
    QCoro::Task<Outcome> good = outcomeOf(cache.probe(media("hdr.mp4")));
    const Outcome hung = await(std::move(stuck));
    const Outcome next = await(std::move(good));
    QVERIFY(!hung.info);
    // A timed-out worker yields a different reason text from a crash.
    QCOMPARE(hung.failure, QStringLiteral("파일을 분석할 수 없습니다"));
    QVERIFY(next.info);
    QVERIFY(next.info->video->isHdr);
    // The hung worker counts as launched; its replacement is the second.
    QCOMPARE(cache.workers().startedWorkerCount(), 2);
}

void TestProbeWorkerPool::moreFilesThanWorkersKeepTheirResults()
{
    MediaProbeCache cache(_ffprobe, 2);
    // Every file a few times over under distinct names (links), so each is its own run.
    QStringList paths;
    // Three copies of the 15 absolute corpus entries make 45 links, far more than the two workers
    // allowed.
    for (int copy = 0; copy < 3; ++copy) {
        for (const QString &path : corpus()) {
            if (QFileInfo(path).isAbsolute())
                paths << path;
        }
    }
    std::vector<QCoro::Task<Outcome>> probes;
    QStringList linked;
    for (int i = 0; i < paths.size(); ++i) {
        const QString link = media(QStringLiteral("many-%1-%2").arg(i).arg(QFileInfo(paths[i]).fileName()));
        QVERIFY(QFile::link(paths[i], link));
        linked << link;
    }
    // Every request is queued before any is awaited, so all 45 compete for the two workers at
    // once.
    for (const QString &link : linked)
        probes.push_back(outcomeOf(cache.probe(link)));
    for (int i = 0; i < linked.size(); ++i) {
        const Outcome outcome = await(std::move(probes[i]));
        // Each result is checked against a direct ffprobe run of the same link, which catches an
        // answer handed to the wrong request.
        const Outcome alone = await(outcomeOf(_ffprobe.probe(linked[i])));
        QCOMPARE(outcome.failure, alone.failure);
        QCOMPARE(outcome.info.has_value(), alone.info.has_value());
        if (alone.info)
            QVERIFY2(*outcome.info == *alone.info, qPrintable(linked[i]));
    }
    QVERIFY(cache.workers().workerCount() <= 2);
    // Only two workers were launched for 45 files, so workers are reused instead of started per
    // file.
    QCOMPARE(cache.workers().startedWorkerCount(), 2);
}

void TestProbeWorkerPool::fallsBackToFFprobeWithoutWorker_data()
{
    QTest::addColumn<QByteArray>("worker");
    // "none" turns workers off, an absent path cannot start, and /bin/false exits without
    // answering.
    QTest::newRow("turned off") << QByteArray("none");
    QTest::newRow("missing program") << QByteArray("/nonexistent/virelta-probe");
    // A program that ends at once without answering, as a worker whose library is missing does.
    QTest::newRow("cannot run") << QByteArray("/bin/false");
}

void TestProbeWorkerPool::fallsBackToFFprobeWithoutWorker()
{
    QFETCH(QByteArray, worker);
    ScopedEnvironment chosen("VIRELTA_PROBE_WORKER", worker);
    MediaProbeCache cache(_ffprobe);
    const Outcome plain = await(outcomeOf(cache.probe(media("plain.mp4"))));
    const Outcome notes = await(outcomeOf(cache.probe(media("notes.txt"))));
    QVERIFY(plain.info);
    QCOMPARE(plain.info->video->width, 320);
    QCOMPARE(notes.failure, QStringLiteral("미디어 파일이 아닙니다"));
    // With no usable worker, the cache answers through ffprobe: the width and the failure text
    // come back as usual, no worker is alive, and key frame lookups still work.
    QVERIFY(!cache.workers().isAvailable());
    QCOMPARE(cache.workers().workerCount(), 0);
    QVERIFY(await(cache.keyFrameAtOrBefore(media("gop.mp4"), 2500ms)));
}

void TestProbeWorkerPool::quietWorkersEnd()
{
    MediaProbeCache cache(_ffprobe, 2);
    // A 50 ms idle limit lets a worker end well within QTRY_COMPARE's polling time.
    cache.workers().setIdleTimeout(50ms);
    QVERIFY(await(outcomeOf(cache.probe(media("plain.mp4")))).info);
    // It may already have ended: the idle time is short.
    QCOMPARE(cache.workers().startedWorkerCount(), 1);
    // Polls until the idle worker has ended on its own.
    QTRY_COMPARE(cache.workers().workerCount(), 0);
    // The next request starts a worker again.
    QVERIFY(await(outcomeOf(cache.probe(media("hdr.mp4")))).info);
    QCOMPARE(cache.workers().startedWorkerCount(), 2);
    QTRY_COMPARE(cache.workers().workerCount(), 0);

    // Workers started ahead serve the next requests, and end when quiet like any other.
    cache.workers().warmUp(5);
    QCOMPARE(cache.workers().workerCount(), 2);
    QCOMPARE(cache.workers().startedWorkerCount(), 4);
    QVERIFY(await(outcomeOf(cache.probe(media("audio-only.m4a")))).info);
    // A warm worker served the probe, so no new launch happened.
    QCOMPARE(cache.workers().startedWorkerCount(), 4);
    QTRY_COMPARE(cache.workers().workerCount(), 0);
}

QTEST_GUILESS_MAIN(TestProbeWorkerPool)
#include "tst_ProbeWorkerPool.moc"
