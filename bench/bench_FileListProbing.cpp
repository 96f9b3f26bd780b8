// Adding files to the file list: serial against concurrent probing, and the idle memory of a list
// holding 1,000 probed files.
//
// Usage: bench_FileListProbing [files] [rounds]   (defaults 20 and 3)
// 1. Makes `files` one-second clips in a temporary folder: up to 20 made by ffmpeg, the rest copies
//    of them (a probe reads every file for itself either way; making 1,000 clips would take ffmpeg
//    longer than the benchmark).
// 2. For each round adds them all to a fresh FileListProvider (with its own fresh probe cache, so
//    every file is probed), once with one ffprobe at a time and once with one per core, and
//    prints the wall times, their medians and the ratio.
// 3. Probes one clip, makes 1,000 links to it, gives the cache that one result for each link, and
//    adds the 1,000 links to a provider with its list model: resident memory before and after.

#include "ResidentMemory.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "providers/FileListModel.h"
#include "providers/FileListProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool makeClip(const QString &path, int index)
{
    QProcess ffmpeg;
    QStringList arguments;
    arguments << "-y" << "-loglevel" << "error" << "-f" << "lavfi" << "-i"
              << QStringLiteral("testsrc2=size=320x240:rate=25:duration=1") << "-f" << "lavfi" << "-i"
              << QStringLiteral("sine=frequency=%1:duration=1").arg(300 + index) << "-c:v" << "libx264"
              << "-pix_fmt" << "yuv420p" << "-c:a" << "aac" << path;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

// Milliseconds to add and probe every path; one run at a time when `serial`.
qint64 addAll(FFprobeWrapper &ffprobe, const QStringList &paths, bool serial)
{
    FileListProvider list(ffprobe);
    if (serial)
        list.probeCache().setMaxConcurrentRuns(1);
    QElapsedTimer timer;
    timer.start();
    QCoro::waitFor(list.addFiles(paths));
    const qint64 elapsed = timer.elapsed();
    for (const FileItem &item : list.files()) {
        if (!item.mediaInfo)
            std::fprintf(stderr, "not probed: %s\n", qPrintable(item.path));
    }
    return elapsed;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("virelta.diag=false"));
    const int fileCount = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    QTemporaryDir dir;
    QStringList paths;
    constexpr int kMadeClips = 20;
    for (int i = 0; i < fileCount; ++i) {
        const QString path = dir.filePath(QStringLiteral("clip-%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
        if (i >= kMadeClips && QFile::copy(paths[i % kMadeClips], path)) {
            paths << path;
            continue;
        }
        if (!makeClip(path, i)) {
            std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(path));
            return 1;
        }
        paths << path;
    }

    FFprobeWrapper ffprobe;
    QCoro::waitFor(ffprobe.initialize());
    addAll(ffprobe, paths, false); // warm-up: tool and files in the page cache

    std::printf("Adding %d files to the file list (%d cores reported)\n", fileCount,
                MediaProbeCache::defaultConcurrency());
    std::vector<qint64> serial;
    std::vector<qint64> concurrent;
    for (int round = 1; round <= rounds; ++round) {
        serial.push_back(addAll(ffprobe, paths, true));
        concurrent.push_back(addAll(ffprobe, paths, false));
        std::printf("  round %d: serial %lld ms, concurrent %lld ms\n", round,
                    static_cast<long long>(serial.back()), static_cast<long long>(concurrent.back()));
    }
    const qint64 serialMedian = median(serial);
    const qint64 concurrentMedian = median(concurrent);
    std::printf("  median: serial %lld ms, concurrent %lld ms, ratio %.2f\n", static_cast<long long>(serialMedian),
                static_cast<long long>(concurrentMedian),
                concurrentMedian > 0 ? static_cast<double>(serialMedian) / concurrentMedian : 0.0);

    // 1,000 probed items, all from one probe result.
    constexpr int kItems = 1000;
    MediaProbeCache cache(ffprobe);
    const MediaInfo info = QCoro::waitFor(cache.probe(paths.first()));
    QDir(dir.path()).mkpath(QStringLiteral("links"));
    QStringList links;
    for (int i = 0; i < kItems; ++i) {
        const QString link = dir.filePath(QStringLiteral("links/item-%1.mp4").arg(i, 4, 10, QLatin1Char('0')));
        QFile::link(paths.first(), link);
        cache.insert(link, info);
        links << link;
    }
    const qint64 before = residentKiB();
    {
        FileListProvider list(cache);
        FileListModel model(list);
        QCoro::waitFor(list.addFiles(links));
        const int runsBefore = cache.startedRunCount();
        // Idle: let the loop settle before reading.
        QEventLoop idle;
        QTimer::singleShot(500, &idle, &QEventLoop::quit);
        idle.exec();
        const qint64 after = residentKiB();
        std::printf("File list holding %d probed items (%d rows, %d extra ffprobe runs)\n", int(list.files().size()),
                    model.rowCount(), cache.startedRunCount() - runsBefore);
        std::printf("  resident: %lld KiB before, %lld KiB after, %lld KiB for the list (%.1f KiB per item)\n",
                    static_cast<long long>(before), static_cast<long long>(after),
                    static_cast<long long>(after - before), static_cast<double>(after - before) / kItems);
    }
    return 0;
}
