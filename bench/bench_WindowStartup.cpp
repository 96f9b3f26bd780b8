// The window's first frame and its resident memory, as the application starts them.
//
// Usage: bench_WindowStartup [rounds]          (default 5)
//        bench_WindowStartup --once
// Each round is a fresh process (a first frame happens once per process) started with `--once`,
// in a private home folder, which:
// 1. does what the application's main does: the application object, the host window, start-up
//    with the tool steps in the background, the root view, show;
// 2. notes the time from the process's start to the root view's first paint;
// 3. waits for the tool steps and the availability check to finish and notes resident memory;
// 4. adds 1,000 probed files to the window's file list (links to one clip, whose probe result is
//    given to the shared cache for each link, so the figure is the list's and not ffprobe's
//    speed), lets the list show them, and notes resident memory again.
// The parent prints every round and the medians. Run it under a display server to measure a real
// one (scripts: `xvfb-run -a`); otherwise Qt's offscreen platform is used.

#include "ResidentMemory.h"
#include "MainAppWindow.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "main/AppStartup.h"
#include "main/VireltaApp.h"
#include "pages/window/MainWindow.h"
#include "providers/FileListProvider.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 1000;

// Milliseconds since this process was started by the kernel (10 ms resolution).
double processAgeMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray statLine = stat.readAll();
    // Fields after the command name (which may hold spaces) start after the last ')'.
    const QList<QByteArray> fields = statLine.mid(statLine.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 overall
    const double upSeconds = uptime.readAll().split(' ').first().toDouble();
    return (upSeconds - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

bool makeClip(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-f",
                  "lavfi", "-i", "sine=frequency=440:duration=1", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a",
                  "aac", path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

// Runs the event loop for `ms` milliseconds.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Notes when the watched widget first paints.
class FirstPaint : public QObject {
public:
    double atMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && atMs < 0)
            atMs = processAgeMs();
        return QObject::eventFilter(watched, event);
    }
};

int runOnce(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("QT_LOGGING_RULES", "virelta.diag=false");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VireltaPro"));
    // Where the time before the first frame goes.
    const double appMade = processAgeMs();
    double contextMade = 0, rootMade = 0;
    MainAppWindow window;
    FirstPaint firstPaint;
    std::unique_ptr<AppContext> context;
    VireltaApp *root = nullptr;

    QTimer::singleShot(0, &app, [&] {
        AppStartup::Options options;
        options.guardedStepsInBackground = true;
        context = QCoro::waitFor(AppStartup::run(options));
        contextMade = processAgeMs();
        context->fileDialogChannel = &window.fileDialogChannel();
        root = new VireltaApp(*context, &window);
        rootMade = processAgeMs();
        root->installEventFilter(&firstPaint);
        window.setCentralWidget(root);
        window.resize(1280, 800);
        window.show();
    });
    while (firstPaint.atMs < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    if (qEnvironmentVariableIsSet("BENCH_FIRST_FRAME_ONLY"))
        return 0; // for a profiler: nothing after the first frame
    // Idle: the tools found, the availability shown.
    bool checked = false;
    QObject::connect(root->home(), &MainWindow::availabilityChecked, [&] { checked = true; });
    while (!checked)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle(1000);
    const qint64 idle = residentKiB();

    QTemporaryDir media;
    const QString clip = media.filePath(QStringLiteral("clip.mp4"));
    if (!makeClip(clip)) {
        std::fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    const MediaInfo info = QCoro::waitFor(context->ffprobe->probe(clip));
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = media.filePath(QStringLiteral("clip-%1.mp4").arg(i, 4, 10, QLatin1Char('0')));
        if (!QFile::link(clip, path) && !QFile::copy(clip, path))
            return 1;
        context->probeCache->insert(path, info);
        paths << path;
    }
    QCoro::waitFor(context->provider<FileListProvider>().addFiles(paths));
    settle(1000);
    const qint64 loaded = residentKiB();

    std::fprintf(stderr, "  application %.0f ms, start-up %.0f ms, root view %.0f ms, to first paint %.0f ms\n", appMade,
                 contextMade - appMade, rootMade - contextMade, firstPaint.atMs - rootMade);
    std::printf("first_frame_ms=%.0f idle_rss_kib=%lld files_rss_kib=%lld platform=%s\n", firstPaint.atMs,
                static_cast<long long>(idle), static_cast<long long>(loaded),
                qPrintable(QGuiApplication::platformName()));
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--once") == 0)
        return runOnce(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> frames, idle, loaded;
    QString platform;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--once")});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::fprintf(stderr, "round %d failed\n", round + 1);
            return 1;
        }
        const QByteArray line = child.readAllStandardOutput().trimmed();
        std::printf("round %d: %s\n", round + 1, line.constData());
        for (const QByteArray &pair : line.split(' ')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals), value = pair.mid(equals + 1);
            if (key == "first_frame_ms")
                frames.push_back(value.toDouble());
            else if (key == "idle_rss_kib")
                idle.push_back(value.toDouble() / 1024);
            else if (key == "files_rss_kib")
                loaded.push_back(value.toDouble() / 1024);
            else if (key == "platform")
                platform = QString::fromLatin1(value);
        }
    }
    std::printf("median over %d rounds (%s): first frame %.0f ms, idle %.1f MiB, with %d files %.1f MiB\n", rounds,
                qPrintable(platform), median(frames), median(idle), kFiles, median(loaded));
    return 0;
}
