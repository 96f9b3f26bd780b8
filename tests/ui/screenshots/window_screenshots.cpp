// Renders the main window offscreen, every section in light and dark (and in English and Japanese, light,
// into en/ and ja/), into PNG files, at 1200×760 or the size given (the window's least, 900×600, or a full
// screen, to see that nothing is cut or overlaps there):
//   window_screenshots [--size WIDTHxHEIGHT] OUTPUT_FOLDER
// It runs in a throw-away home, makes a few short clips with the real ffmpeg and lets the real
// ffprobe analyse them, so the file list shows what a user would see.
#include "support/TestHome.h"
#include "support/TestSupport.h"
#include "core/plugin/PluginManager.h"
#include "integration/download/LoopbackSite.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "main/VireltaApp.h"
#include "models/ThemeMode.h"
#include "pages/convert/ConvertPage.h"
#include "pages/window/MainWindow.h"
#include "providers/ConvertProvider.h"
#include "providers/DownloadProvider.h"
#include "providers/EditProvider.h"
#include "services/ConvertService.h"
#include "services/TaskQueueService.h"
#include "providers/FileListProvider.h"
#include "providers/PluginProvider.h"
#include "services/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Runs ffmpeg with -y, so an existing file at the path is overwritten, and with -loglevel error,
// followed by the given inputs and options, with the output path last. It returns true only if
// ffmpeg finishes within two minutes and exits with code 0. A program that cannot start, or one
// that times out, makes waitForFinished return false, so the exit code is never checked.
bool makeClip(const QString &path, const QStringList &inputs)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error")}
                                                + inputs + QStringList{path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

// Lets the loop run until `done` holds (or a minute has passed).
void runUntil(const std::function<bool()> &done)
{
    // The limit is wall-clock time since the call. Callers are not told whether `done` held or the
    // minute ran out.
    QElapsedTimer timer;
    timer.start();
    // `done` is checked before the first wait, so a condition that already holds returns at once
    // without running the loop.
    while (!done() && timer.elapsed() < 60000) {
        // A fresh nested loop that a 20 ms single shot ends, so queued events, timers and process
        // output are delivered between two checks of `done`.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Processes events for about 300 ms so that layout, theme and repaint changes land before a grab.
void settle()
{
    // The timer is captured by value in a mutable lambda and started on its first call, so the 300
    // ms count from runUntil's first check, not from when the lambda is built.
    runUntil([timer = QElapsedTimer()]() mutable {
        if (!timer.isValid())
            timer.start();
        return timer.elapsed() > 300;
    });
}

// Settles, then grabs the whole application window into `file`. On failure it reports the path on
// stderr and returns false.
bool save(VireltaApp &app, const QString &file)
{
    settle();
    if (app.grab().save(file))
        return true;
    std::fprintf(stderr, "window_screenshots: cannot write %s\n", qPrintable(file));
    return false;
}

// The Convert screen's progress list and the Queue screen with tasks in every state, light and
// dark: one finished, one running slowly (upscaled with the slowest preset), the rest waiting.
bool shootTaskLists(VireltaApp &app, AppContext &context, const QStringList &clips, const QString &out)
{
    // clips[2] is the 64-second audio clip. It is added and started on its own, before the slow
    // settings below are set.
    ConvertProvider &convert = context.provider<ConvertProvider>();
    auto first = TestSupport::await(convert.addTask(clips[2]));
    TestSupport::await(convert.startTask(first));
    // Upscales to 1920x1080 with the veryslow preset. The video settings are set before the other
    // three clips are added, so the tasks that follow are long enough to be caught partway
    // through.
    ConvertSettings slow;
    slow.videoSettings->resolution = Resolution{1920, 1080};
    slow.videoSettings->preset = EncodingPreset::veryslow;
    convert.setVideoSettings(*slow.videoSettings);
    TestSupport::await(convert.addTasks({clips[0], clips[1], clips[3]}));
    // `flow` holds the result until the function ends.
    auto flow = convert.startAllPendingTasks();
    // Waits until the second task in the provider's list passes 15% progress, or until runUntil's
    // minute is up.
    runUntil([&] { return convert.tasks()[1]->progress() > 0.15; });

    TaskQueueService &queue = *context.taskQueue;
    // Paused first, so none of the four tasks starts while they are being enqueued. clips[0] gets
    // the slow settings and the others get defaults.
    queue.pause();
    for (const QString &clip : {clips[3], clips[0], clips[2], clips[1]}) {
        ConvertSettings settings = clip == clips[0] ? slow : ConvertSettings();
        queue.enqueue(TestSupport::await(context.convertService->createTask(clip, std::nullopt, settings)));
    }
    // With one task allowed at a time, the rest stay waiting. This gives the finished, running and
    // waiting rows the screenshots need.
    queue.setMaxConcurrent(1);
    queue.start();
    // Waits for at least one completed task and exactly one running task past 10%. The pause on
    // the next line then freezes that state for the grabs.
    runUntil([&] { return queue.status().completed >= 1 && queue.status().running == 1 && queue.runningTasks().first()->progress() > 0.1; });
    queue.pause();

    // The cast relies on the convert screen being a ConvertPage.
    auto *page = static_cast<ConvertPage *>(app.home()->screen(MainWindow::convert));
    page->setRightPanelIndex(ConvertPage::progressPanel);
    bool saved = true;
    // `saved && save(...)` short-circuits, so after the first failed write no further files are
    // written in either theme.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        TestSupport::await(context.settings->setThemeMode(mode));
        const QString theme = mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
        app.home()->setCurrentSection(MainWindow::convert);
        saved = saved && save(app, QStringLiteral("%1/convert-progress-%2.png").arg(out, theme));
        app.home()->setCurrentSection(MainWindow::queue);
        saved = saved && save(app, QStringLiteral("%1/queue-tasks-%2.png").arg(out, theme));
    }
    // Cancels on both the queue and the provider four times, settling between rounds, before
    // returning.
    for (int round = 0; round < 4; ++round) {
        TestSupport::await(queue.cancelAll());
        TestSupport::await(convert.cancelAllTasks());
        settle();
    }
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Drops the program name.
    QStringList arguments = QApplication::arguments().mid(1);
    QSize size(1200, 760);
    // --size is only recognised as the first of exactly three arguments. For example, "--size
    // 900x600 shots" gives sides ["900","600"], the size 900×600 and the arguments ["shots"].
    // "900" alone yields an invalid QSize(-1,-1) and "axb" yields 0×0, and the check below rejects
    // both.
    if (arguments.size() == 3 && arguments[0] == QStringLiteral("--size")) {
        const QStringList sides = arguments[1].split(QLatin1Char('x'));
        size = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
        arguments = arguments.mid(2);
    }
    // Exit code 2 means wrong usage. Exit code 1 means a failure while rendering.
    if (arguments.size() != 1 || size.width() <= 0 || size.height() <= 0) {
        std::fprintf(stderr, "usage: window_screenshots [--size WIDTHxHEIGHT] OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = arguments[0];
    QDir().mkpath(out);

    // The throw-away home lasts for all of main.
    TestHome home;
    // The clips and the download folder live here and are removed when `media` goes out of scope.
    QTemporaryDir media;
    const QString lavfi = QStringLiteral("lavfi");
    const QStringList clips = {
        media.filePath(QStringLiteral("Sunset timelapse over the harbour.mp4")),
        media.filePath(QStringLiteral("Interview - episode 12.mkv")),
        media.filePath(QStringLiteral("Podcast intro.mp3")),
        media.filePath(QStringLiteral("Drone flight.mov")),
    };
    // The && chain stops at the first clip ffmpeg fails to make. -shortest ends each video clip
    // with the shorter of its two inputs. The mandelbrot source is given no duration, so -t 2
    // bounds clips[3].
    const bool made =
        makeClip(clips[0], {QStringLiteral("-f"), lavfi, QStringLiteral("-i"), QStringLiteral("testsrc2=size=1280x720:rate=30:duration=3"),
                            QStringLiteral("-f"), lavfi, QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=3"),
                            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                            QStringLiteral("-shortest")})
        && makeClip(clips[1], {QStringLiteral("-f"), lavfi, QStringLiteral("-i"), QStringLiteral("smptebars=size=640x360:rate=25:duration=5"),
                               QStringLiteral("-f"), lavfi, QStringLiteral("-i"), QStringLiteral("sine=frequency=220:duration=5"),
                               QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                               QStringLiteral("-shortest")})
        && makeClip(clips[2], {QStringLiteral("-f"), lavfi, QStringLiteral("-i"), QStringLiteral("sine=frequency=330:duration=64")})
        && makeClip(clips[3], {QStringLiteral("-f"), lavfi, QStringLiteral("-i"), QStringLiteral("mandelbrot=size=960x540:rate=24"),
                               QStringLiteral("-t"), QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("mpeg4")});
    if (!made) {
        std::fprintf(stderr, "window_screenshots: ffmpeg could not make the sample clips\n");
        return 1;
    }

    // No registry is reachable: the plugin screen shows the built-in list at once.
    home.setEnv(PluginManager::kRegistryUrlVariable, QStringLiteral("http://127.0.0.1:9"));
    AppStartup::Options options = AppStartup::Options::buildOnly();
    options.initializeDownloads = true; // the Download screen fetches from a local site
    // buildOnly with downloads turned on. The whole context is awaited before the window is built.
    std::unique_ptr<AppContext> context = TestSupport::await(AppStartup::run(options));
    VireltaApp app(*context);
    app.resize(size);
    // Connected before show(), so an emission of availabilityChecked that happens while showing is
    // still seen by the wait below.
    bool checked = false;
    QObject::connect(app.home(), &MainWindow::availabilityChecked, [&] { checked = true; });
    app.show();
    TestSupport::await(context->provider<FileListProvider>().addFiles(clips));
    // Waits for the tool check and for every added file to finish loading (analysis), so the file
    // list is full before any shot.
    runUntil([&] { return checked && context->provider<FileListProvider>().loadingCount() == 0; });
    const PluginProvider &plugins = context->provider<PluginProvider>();
    // Waits for the plugin list to be initialised and non-empty.
    runUntil([&] { return plugins.isInitialized() && !plugins.availablePlugins().isEmpty(); });

    // The Edit screen on the first clip; the Download screen after a fetch and a download from a
    // site on 127.0.0.1.
    context->provider<EditProvider>().setCurrentFile(clips[0]);
    // Trims the 3-second first clip to end at 2 s.
    context->provider<EditProvider>().setTrimEnd(std::chrono::seconds(2));
    // The local site is kept alive until main returns, so the fetch and download below can reach
    // it.
    LoopbackSite site;
    DownloadProvider &downloads = context->provider<DownloadProvider>();
    downloads.setOutputDirectory(media.filePath(QStringLiteral("Downloads")));
    // Sets the URL text in the Download screen's field named downloadUrl; the fetch that follows
    // is awaited after it.
    app.home()->screen(MainWindow::download)->findChild<QLineEdit *>(QStringLiteral("downloadUrl"))
        ->setText(site.url(QStringLiteral("/clip.mp4")));
    TestSupport::await(downloads.fetchVideoInfo());
    TestSupport::await(downloads.startDownload());
    // Waits until the download has ended, up to a minute.
    runUntil([&] { return !downloads.isDownloading(); });

    // Indexed by section number, so it must list MainWindow's sections in order and hold
    // sectionCount names. For example, section 2 in dark is written to
    // OUTPUT_FOLDER/download-dark.png.
    const char *sections[] = {"convert", "edit", "download", "queue", "plugins", "settings"};
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        TestSupport::await(context->settings->setThemeMode(mode));
        for (int section = 0; section < MainWindow::sectionCount; ++section) {
            app.home()->setCurrentSection(section);
            settle();
            const QString file = QStringLiteral("%1/%2-%3.png")
                                     .arg(out, QString::fromLatin1(sections[section]),
                                          mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
            // Returns 1 on the first file that cannot be written, so later sections and themes are
            // skipped.
            if (!app.grab().save(file)) {
                std::fprintf(stderr, "window_screenshots: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    // Every section once more in English and in Japanese (light), into {out}/en and {out}/ja.
    TestSupport::await(context->settings->setThemeMode(ThemeMode::light));
    for (const QString language : {QStringLiteral("en"), QStringLiteral("ja")}) {
        TestSupport::await(context->settings->setLocale(language));
        // Settles after the locale change, before the first section switch.
        settle();
        const QString folder = out + QLatin1Char('/') + language;
        QDir().mkpath(folder);
        for (int section = 0; section < MainWindow::sectionCount; ++section) {
            app.home()->setCurrentSection(section);
            settle();
            // For example, "ja" and section 1 give OUTPUT_FOLDER/ja/edit-light.png.
            const QString file = QStringLiteral("%1/%2-light.png").arg(folder, QString::fromLatin1(sections[section]));
            if (!app.grab().save(file)) {
                std::fprintf(stderr, "window_screenshots: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    // The task-list shots that follow are taken with the locale set to "ko" and the theme still
    // light at first.
    TestSupport::await(context->settings->setLocale(QStringLiteral("ko")));
    settle();
    app.home()->setCurrentSection(MainWindow::convert);
    // Exit code 0 only if every task-list image was saved.
    return shootTaskLists(app, *context, clips, out) ? 0 : 1;
}
