#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <vector>

using TestSupport::await;

namespace {

// The path each probe gave back, or its failure's text.
QCoro::Task<QString> outcome(QCoro::Task<MediaInfo> probe)
{
    try {
        const MediaInfo info = co_await std::move(probe);
        co_return info.filePath;
    } catch (const VireltaException &error) {
        co_return error.toString();
    }
}

} // namespace

// Probing through the cache: once per version of a file, one run shared by simultaneous
// requests, no more runs at once than allowed.
class TestMediaProbeCache : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        await(_ffprobe.initialize());
        for (const char *name : {"one.mp4", "two.mp4", "three.mp4", "four.mp4"})
            TestMedia::make(_dir.filePath(QString::fromLatin1(name)), {.seconds = 1});
    }

    void probesAFileOnceUntilItChanges()
    {
        MediaProbeCache cache(_ffprobe);
        const QString file = _dir.filePath("one.mp4");
        const MediaInfo first = await(cache.probe(file));
        QCOMPARE(cache.startedRunCount(), 1);

        // Another spelling of the same file is the same file, and gets its own spelling back.
        const QString relative = QDir::current().relativeFilePath(file);
        const MediaInfo again = await(cache.probe(relative));
        QCOMPARE(cache.startedRunCount(), 1);
        QCOMPARE(again.filePath, relative);
        QCOMPARE(again.fileName, QStringLiteral("one.mp4"));
        QCOMPARE(again.duration, first.duration);

        // A file rewritten with other content is probed anew.
        const QString changing = _dir.filePath("changing.mp4");
        TestMedia::make(changing, {.seconds = 1});
        const MediaInfo before = await(cache.probe(changing));
        TestMedia::make(changing, {.seconds = 3, .width = 320, .height = 240});
        const MediaInfo after = await(cache.probe(changing));
        QCOMPARE(cache.startedRunCount(), 3);
        QCOMPARE(before.video->width, 160);
        QCOMPARE(after.video->width, 320);
        QCOMPARE(cache.cachedCount(), 2); // only the newest version of a file is kept

        cache.clear();
        await(cache.probe(file));
        QCOMPARE(cache.startedRunCount(), 4);
    }

    void simultaneousRequestsShareOneRun()
    {
        MediaProbeCache cache(_ffprobe);
        const QString file = _dir.filePath("two.mp4");
        QCoro::Task<QString> a = outcome(cache.probe(file));
        QCoro::Task<QString> b = outcome(cache.probe(_dir.path() + QStringLiteral("/./two.mp4")));
        QCOMPARE(await(std::move(a)), file);
        QCOMPARE(await(std::move(b)), _dir.path() + QStringLiteral("/./two.mp4"));
        QCOMPARE(cache.startedRunCount(), 1);
    }

    void failuresAreSharedButNotKept()
    {
        MediaProbeCache cache(_ffprobe);
        const QString broken = _dir.filePath("broken.mp4");
        TestSupport::writeFile(broken, "not media");
        QCoro::Task<QString> a = outcome(cache.probe(broken));
        QCoro::Task<QString> b = outcome(cache.probe(broken));
        const QString failure = await(std::move(a));
        QVERIFY2(failure.startsWith(QStringLiteral("FFprobeException: Failed to probe file")), qPrintable(failure));
        QCOMPARE(await(std::move(b)), failure);
        QCOMPARE(cache.startedRunCount(), 1);
        QCOMPARE(cache.cachedCount(), 0);

        // A run of its own (ffprobe's text names its own addresses, so only its start is compared).
        QVERIFY(await(outcome(cache.probe(broken))).startsWith(QStringLiteral("FFprobeException: Failed to probe file")));
        QCOMPARE(cache.startedRunCount(), 2);

        const QString missing = _dir.filePath("missing.mp4");
        QCOMPARE(await(outcome(cache.probe(missing))), QStringLiteral("FFprobeException: File not found\n") + missing);
    }

    void runsNoMoreThanAllowedAtOnce()
    {
        MediaProbeCache cache(_ffprobe, 1);
        std::vector<QCoro::Task<QString>> probes;
        const QStringList names = QStringList() << "one.mp4" << "two.mp4" << "three.mp4" << "four.mp4";
        for (const QString &name : names) {
            QCoro::Task<QString> probe = outcome(cache.probe(_dir.filePath(name)));
            probes.push_back(std::move(probe));
        }
        QCOMPARE(cache.runningCount(), 1);
        QCOMPARE(cache.startedRunCount(), 1);

        cache.setMaxConcurrentRuns(3); // two of the waiting ones may start now
        QCOMPARE(cache.runningCount(), 3);

        QStringList paths;
        for (QCoro::Task<QString> &probe : probes)
            paths << await(std::move(probe));
        QCOMPARE(paths.size(), 4);
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(paths[i], _dir.filePath(names[i]));
        QCOMPARE(cache.startedRunCount(), 4);
        QCOMPARE(cache.runningCount(), 0);
        QVERIFY(MediaProbeCache::defaultConcurrency() >= 1);
        QCOMPARE(MediaProbeCache(_ffprobe).maxConcurrentRuns(), MediaProbeCache::defaultConcurrency());
    }

    void cancellingFailsOnlyTheWaitingRequests()
    {
        MediaProbeCache cache(_ffprobe, 1);
        const QString running = _dir.filePath("one.mp4");
        QCoro::Task<QString> first = outcome(cache.probe(running));
        QCoro::Task<QString> waiting = outcome(cache.probe(_dir.filePath("two.mp4")));
        QCoro::Task<QString> sharing = outcome(cache.probe(_dir.filePath("two.mp4")));

        cache.cancelWaiting();
        QCOMPARE(await(std::move(waiting)), QStringLiteral("FFprobeException: Probe cancelled"));
        QCOMPARE(await(std::move(sharing)), QStringLiteral("FFprobeException: Probe cancelled"));
        QCOMPARE(await(std::move(first)), running); // the run under way completes
        QCOMPARE(cache.startedRunCount(), 1);
        QCOMPARE(cache.runningCount(), 0);

        // Nothing of the cancelled request stays behind: the file is probed when asked again.
        QCOMPARE(await(outcome(cache.probe(_dir.filePath("two.mp4")))), _dir.filePath("two.mp4"));
        QCOMPARE(cache.startedRunCount(), 2);
    }

    void freshProbeReadsTheFileAsItIsNow()
    {
        MediaProbeCache cache(_ffprobe, 1);
        // Two files of one size that tell different lengths (the same samples at two rates).
        const QString file = _dir.filePath("rewritten.wav");
        const QString other = _dir.filePath("other.wav");
        TestMedia::ffmpeg({"-f", "lavfi", "-i", "sine=duration=2:sample_rate=8000", "-ac", "1", file});
        TestMedia::ffmpeg({"-f", "lavfi", "-i", "sine=duration=1:sample_rate=16000", "-ac", "1", other});
        QCOMPARE(QFileInfo(other).size(), QFileInfo(file).size());
        QCOMPARE(await(cache.probe(file)).duration, std::chrono::microseconds(2'000'000));

        // Rewritten within the same size and modification time, the kept result cannot tell.
        const QDateTime modified = QFileInfo(file).lastModified();
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(other, file));
        QFile rewritten(file);
        QVERIFY(rewritten.open(QIODevice::ReadWrite));
        QVERIFY(rewritten.setFileTime(modified, QFileDevice::FileModificationTime));
        rewritten.close();
        QCOMPARE(await(cache.probe(file)).duration, std::chrono::microseconds(2'000'000));

        // A fresh probe reads the file, keeps nothing, and takes no turn: it goes on beside a
        // probe holding the one run, and a cancel of the waiting requests leaves it alone.
        QCoro::Task<QString> running = outcome(cache.probe(_dir.filePath("three.mp4")));
        QCoro::Task<QString> waiting = outcome(cache.probe(_dir.filePath("four.mp4")));
        QCoro::Task<MediaInfo> fresh = cache.probeFresh(file);
        cache.cancelWaiting();
        QCOMPARE(await(std::move(fresh)).duration, std::chrono::microseconds(1'000'000));
        QCOMPARE(await(std::move(waiting)), QStringLiteral("FFprobeException: Probe cancelled"));
        QCOMPARE(await(std::move(running)), _dir.filePath("three.mp4"));
        QCOMPARE(await(cache.probe(file)).duration, std::chrono::microseconds(2'000'000));
        QCOMPARE(cache.startedRunCount(), 3);

        const QString missing = _dir.filePath("missing.wav");
        QCOMPARE(await(outcome(cache.probeFresh(missing))), QStringLiteral("FFprobeException: File not found\n") + missing);
    }

private:
    QTemporaryDir _dir;
    FFprobeWrapper _ffprobe;
};

QTEST_GUILESS_MAIN(TestMediaProbeCache)
#include "tst_MediaProbeCache.moc"
