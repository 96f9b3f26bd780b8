/*
 * Checks that AppStartup wires the ffmpeg, ffprobe, convert and queue services, and that start-up
 * carries on when ffmpeg is missing. It also covers tool lookup deferred to a background step.
 * ConsoleCapture records every diagnostic line printed while it lives, so tests can assert that a
 * failure line was or was not logged. Its handler and filter are captureless lambdas, so they
 * reach their state only through statics.
 */
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/store/KeyValueStore.h"
#include "main/AppStartup.h"
#include "services/ConvertService.h"
#include "services/PresetService.h"
#include "services/TaskQueueService.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Diagnostic lines printed while the object lives. The console is silenced for tests through
// the environment, which outranks every rule, so a category filter turns it back on.
class ConsoleCapture {
public:
    // Lines go to the capture constructed most recently, because the handler writes through the
    // static `s_lines`.
    ConsoleCapture()
    {
        s_lines = &_lines;
        // The handler only stores each line and does not forward it, so nothing reaches the
        // console while a capture lives. The previous handler is kept so it can be restored.
        _previousHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            *s_lines << text;
        });
        // The previous filter runs first, then debug output is forced on for `virelta.diag`, so
        // this setting wins over the earlier rules.
        s_previousFilter = QLoggingCategory::installFilter([](QLoggingCategory *category) {
            if (s_previousFilter)
                s_previousFilter(category);
            if (qstrcmp(category->categoryName(), "virelta.diag") == 0)
                category->setEnabled(QtDebugMsg, true);
        });
    }
    // The filter and the handler are restored in the reverse order of installing, and the static
    // pointer is reset.
    ~ConsoleCapture()
    {
        QLoggingCategory::installFilter(s_previousFilter);
        qInstallMessageHandler(_previousHandler);
        s_lines = nullptr;
    }
    // Returns every captured line that contains `part` as a substring.
    QStringList matching(const QString &part) const { return _lines.filter(part); }

private:
    static inline QStringList *s_lines = nullptr;
    // Static because the captureless filter lambda can only call the earlier filter through it.
    static inline QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
    QStringList _lines;
    QtMessageHandler _previousHandler = nullptr;
};

} // namespace

class TestAppStartupConversion : public QObject {
    Q_OBJECT
private slots:
    void wiresTheConversionPipeline();
    void goesOnWithoutFFmpeg();
    void toolStepsCanRunInTheBackground();
};

void TestAppStartupConversion::wiresTheConversionPipeline()
{
    TestHome home;
    ConsoleCapture console;
    // Full start-up with default options and tools taken from the system.
    auto context = TestSupport::await(AppStartup::run());
    QVERIFY(context->ffmpeg && context->ffprobe && context->convertService && context->taskQueue);
    QVERIFY(context->ffmpeg->ffmpegPath());
    // The ffmpeg wrapper's own probe must also have found ffprobe.
    QVERIFY(context->ffmpeg->probe().ffprobePath());
    QVERIFY(context->ffprobe->ffprobePath());
    QVERIFY(console.matching(QStringLiteral("FFmpeg 초기화 실패")).isEmpty());
    QVERIFY(context->presetService->store() && context->presetService->store()->isOpen());
    // A freshly started queue reports a default-constructed status.
    QCOMPARE(context->taskQueue->status(), QueueStatus{});
}

void TestAppStartupConversion::goesOnWithoutFFmpeg()
{
    QTemporaryDir media;
    const QString clip = media.filePath("clip.mp4");
    TestMedia::make(clip);

    TestHome home;
    // System tools are hidden, then only ffprobe is linked into the home's bin directory.
    home.hideSystemTools();
    // ffprobe is there, ffmpeg is not.
    QVERIFY(QFile::link(QStringLiteral("/usr/bin/ffprobe"), home.binDirectory() + QStringLiteral("/ffprobe")));
    ConsoleCapture console;
    auto context = TestSupport::await(AppStartup::run(home.startupOptions()));
    QVERIFY(context);
    // Exactly one failure line is logged, and its text must match exactly.
    QCOMPARE(console.matching(QStringLiteral("FFmpeg 초기화 실패")),
             QStringList{QStringLiteral("[AppStartup.run] FFmpeg 초기화 실패: FFmpegException: FFmpeg not found")});
    QVERIFY(!context->ffmpeg->ffmpegPath());
    QVERIFY(!context->ffprobe->ffprobePath()); // not initialised: the first step failed
    QVERIFY(context->convertService && context->taskQueue);
    // The shared probe finds its tool when first used.
    const MediaInfo info = TestSupport::await(context->ffprobe->probe(clip));
    QVERIFY(info.duration.count() > 0);
}

// The window's start-up: `run` returns without the tools; they are found once the caller starts
// the deferred steps, and a missing tool is still reported by its guard.
void TestAppStartupConversion::toolStepsCanRunInTheBackground()
{
    {
        TestHome home;
        ConsoleCapture console;
        AppStartup::Options options = home.startupOptions();
        options.initializePluginManager = false;
        // Plugin initialisation is switched off and the guarded tool steps are deferred, so `run`
        // returns before any tool lookup.
        options.guardedStepsInBackground = true;
        auto context = TestSupport::await(AppStartup::run(options));
        QVERIFY(context && context->convertService && context->downloadService);
        // Nothing is looked up until the caller starts the steps.
        QTest::qWait(200);
        QVERIFY(console.matching(QStringLiteral("Tool steps finished")).isEmpty());
        QVERIFY(!context->ffmpeg->ffmpegPath());
        context->startDeferredSteps();
        context->startDeferredSteps(); // a second call starts nothing more
        // The check is polled for up to 30 seconds until the finish line appears.
        QTRY_VERIFY_WITH_TIMEOUT(!console.matching(QStringLiteral("Tool steps finished")).isEmpty(), 30000);
        QVERIFY(context->ffmpeg->ffmpegPath());
        QVERIFY(context->ffprobe->ffprobePath());
        // This looser substring rules out any logged initialisation failure, not only the ffmpeg
        // one.
        QVERIFY(console.matching(QStringLiteral("초기화 실패")).isEmpty());
    }
    TestHome bare;
    // A home with no tools at all, run the same deferred way.
    bare.hideSystemTools();
    ConsoleCapture bareConsole;
    AppStartup::Options options = bare.startupOptions();
    options.initializePluginManager = false;
    options.guardedStepsInBackground = true;
    auto without = TestSupport::await(AppStartup::run(options));
    QVERIFY(without);
    without->startDeferredSteps();
    QTRY_VERIFY_WITH_TIMEOUT(!bareConsole.matching(QStringLiteral("Tool steps finished")).isEmpty(), 30000);
    // The missing ffmpeg is still logged exactly once by its guard, even when the steps run in the
    // background.
    QCOMPARE(bareConsole.matching(QStringLiteral("FFmpeg 초기화 실패")).size(), 1);
}

QTEST_GUILESS_MAIN(TestAppStartupConversion)
#include "tst_AppStartupConversion.moc"
