/*
 * Tests that CompletionActions, watching the convert, edit and download services of a real app
 * context, drives the desktop notifier according to the notify, sound and open-folder switches.
 * RecordingNotifier turns each call into one string in a list, so a test compares the whole
 * ordered sequence at once. initTestCase makes a one-second clip once. init builds a fresh
 * TestHome, context and actions for each test, and cleanup tears them down in the reverse order.
 * Conversions and edits run the real ffmpeg, so the recorded calls follow real task completions.
 */
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "models/ConvertSettings.h"
#include "models/ConvertTask.h"
#include "models/DownloadTask.h"
#include "models/EditTask.h"
#include "services/CompletionActions.h"
#include "services/CompletionNotifier.h"
#include "services/ConvertService.h"
#include "services/DownloadService.h"
#include "services/EditService.h"
#include "services/SettingsStore.h"
#include "integration/download/LoopbackSite.h"
#include "integration/support/ConversionTestKit.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;
using namespace std::chrono_literals;

namespace {

// What the desktop was asked to do, in order.
class RecordingNotifier : public CompletionNotifier {
public:
    // Each override appends exactly one entry. A notification entry is the title and body joined
    // by ": ", so a single QCOMPARE checks content, count and order together.
    void showNotification(const QString &title, const QString &body) override { calls << title + QStringLiteral(": ") + body; }
    void playSound() override { calls << QStringLiteral("sound"); }
    void openFolder(const QString &folder) override { calls << QStringLiteral("open ") + folder; }

    // A plain member that outlives each test's actions, so init clears it before the actions are
    // built.
    QStringList calls;
};

} // namespace

// The completion actions over the real services: conversions and edits run by ffmpeg.
class TestCompletionActions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actsOncePerCompletionAsTheSwitchesSay_data();
    void actsOncePerCompletionAsTheSwitchesSay();
    void failedConversionDoesNothing();
    void completedEditActs();
    void completedDownloadNamesTheDeliveredFile();

private:
    std::shared_ptr<ConvertTask> convert(const QString &input);

    // Holds the shared source clip for every test; its files go when the test object is destroyed.
    QTemporaryDir _media;
    QString _clip;
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<AppContext> _context;
    // Declared before _actions, so it is constructed earlier and destroyed later than the
    // CompletionActions that is given a reference to it.
    RecordingNotifier _notifier;
    std::unique_ptr<CompletionActions> _actions;
};

void TestCompletionActions::initTestCase()
{
    QVERIFY(_media.isValid());
    _clip = _media.filePath(QStringLiteral("clip.mp4"));
    TestMedia::Clip clip;
    clip.seconds = 1;
    TestMedia::make(_clip, clip);
}

void TestCompletionActions::init()
{
    _home = std::make_unique<TestHome>();
    // Each test gets a new context inside the TestHome made on the line before, so settings
    // changed by one row do not carry into the next.
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    _notifier.calls.clear();
    // The calls are cleared before the actions exist, so only completions from the current test
    // can be recorded.
    _actions = std::make_unique<CompletionActions>(*_context->settings, _notifier);
    _actions->watch(_context->convertService);
    _actions->watch(_context->editService);
    _actions->watch(_context->downloadService);
}

void TestCompletionActions::cleanup()
{
    // Actions go first because they watch the context's services; the home goes last, after
    // everything that may use it.
    _actions.reset();
    _context.reset();
    _home.reset();
}

// Creates a task with default settings and no output path, so the service chooses the path, then
// runs it to the end. A failure is only logged; callers check the task status themselves.
std::shared_ptr<ConvertTask> TestCompletionActions::convert(const QString &input)
{
    const auto task = await(_context->convertService->createTask(input, std::nullopt, ConvertSettings{}));
    const auto run = await(ConversionTestKit::collect(_context->convertService->convertFile(task)));
    if (run.failed)
        qWarning("conversion failed: %s", qPrintable(run.error));
    return task;
}

// Five rows: every switch off, each switch on alone, and all three on.
void TestCompletionActions::actsOncePerCompletionAsTheSwitchesSay_data()
{
    QTest::addColumn<bool>("notify");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("openFolder");
    QTest::newRow("all off") << false << false << false;
    QTest::newRow("notification only") << true << false << false;
    QTest::newRow("sound only") << false << true << false;
    QTest::newRow("folder only") << false << false << true;
    QTest::newRow("all on") << true << true << true;
}

void TestCompletionActions::actsOncePerCompletionAsTheSwitchesSay()
{
    QFETCH(bool, notify);
    QFETCH(bool, sound);
    QFETCH(bool, openFolder);
    SettingsStore &settings = *_context->settings;
    // The switches are saved before the conversion starts, so the completion sees this row's
    // values.
    await(settings.setNotifyOnComplete(notify));
    await(settings.setSoundOnComplete(sound));
    await(settings.setOpenFolderOnComplete(openFolder));

    QTemporaryDir out;
    const QString input = out.filePath(QStringLiteral("holiday.mp4"));
    QVERIFY(QFile::copy(_clip, input));
    const auto task = convert(input);
    QCOMPARE(task->status(), TaskStatus::completed);
    // The task is published again after its completion (removed from the list): nothing more.
    _context->convertService->removeTask(task->id());
    // Gives any queued deliveries from the removal time to arrive, so an extra action would show
    // up in the comparison below.
    QTest::qWait(50);

    // Expected order is notification, then sound, then folder. For example, with all three on the
    // list has three entries, the last being "open " plus the folder of the output file.
    QStringList expected;
    if (notify)
        expected << QStringLiteral("변환 완료: ") + QFileInfo(task->outputPath()).fileName();
    if (sound)
        expected << QStringLiteral("sound");
    if (openFolder)
        expected << QStringLiteral("open ") + QFileInfo(task->outputPath()).absolutePath();
    QCOMPARE(_notifier.calls, expected);
}

void TestCompletionActions::failedConversionDoesNothing()
{
    QTemporaryDir out;
    const QString broken = out.filePath(QStringLiteral("broken.mp4"));
    QVERIFY(QFile::copy(_clip, broken));
    const auto task = await(_context->convertService->createTask(broken, std::nullopt, ConvertSettings{}));
    // The input is damaged after the probe: ffmpeg fails on it.
    TestSupport::writeFile(broken, QByteArray(4096, 'x'));
    await(ConversionTestKit::collect(_context->convertService->convertFile(task)));
    QCOMPARE(task->status(), TaskStatus::failed);
    // A failed task must produce no call at all, whatever the switches are.
    QCOMPARE(_notifier.calls, QStringList());
}

void TestCompletionActions::completedEditActs()
{
    // With sound off, the expected list below shows that the fresh home's other defaults yield
    // only the notification.
    await(_context->settings->setSoundOnComplete(false));
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("cut.mp4"));
    // Trims 0 to 500000 µs, the first half of the one-second clip, into cut.mp4.
    const auto task = await(_context->editService->trim(_clip, output, 0us, 500000us, TrimMode::precise));
    QCOMPARE(task->status(), EditTaskStatus::completed);
    QTest::qWait(50);
    QCOMPARE(_notifier.calls, QStringList(QStringLiteral("편집 완료: cut.mp4")));
}

void TestCompletionActions::completedDownloadNamesTheDeliveredFile()
{
    await(_context->settings->setSoundOnComplete(false));
    await(_context->settings->setOpenFolderOnComplete(true));
    LoopbackSite site;
    await(_context->downloadService->initialize());
    const QString folder = site.outputRoot() + QStringLiteral("/videos");
    const auto task = await(_context->downloadService->download(DownloadOptions(), folder, site.url(QStringLiteral("/clip.mp4"))));
    // Waits up to 120000 ms for either end state, so a failed download reports its error on the
    // next line instead of timing out silently.
    QTRY_VERIFY_WITH_TIMEOUT(task->status() == DownloadTaskStatus::completed || task->status() == DownloadTaskStatus::failed,
                             120000);
    QVERIFY2(task->status() == DownloadTaskStatus::completed, qPrintable(task->error().value_or(QString())));
    // The notifier is checked only after the service has no active tasks and queued signals have
    // had 50 ms to arrive.
    QTRY_VERIFY(_context->downloadService->activeTasks().isEmpty());
    QTest::qWait(50);
    // The folder entry is the folder passed to download, and the notification names the delivered
    // file.
    QCOMPARE(_notifier.calls, (QStringList{QStringLiteral("다운로드 완료: clip.mp4"), QStringLiteral("open ") + folder}));
}

QTEST_GUILESS_MAIN(TestCompletionActions)
#include "tst_CompletionActions.moc"
