/*
 * Runs the main window offscreen over the real task queue, ffmpeg and settings, and checks the
 * queue screen and the sidebar's activity line. initTestCase makes a short and a long clip once;
 * each init makes a fresh home, media directory and application context, and each test opens the
 * window itself. Tasks come from the convert service, over copies of those clips. They are mostly
 * queued while the queue is paused, so the test chooses when they run, and a failed task comes
 * from deleting its input first. cleanup cancels everything and waits for ffmpeg and the running
 * tasks to end before it releases window, context, media and home.
 */
#include "integration/support/ConversionTestKit.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/process/ProcessManager.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "pages/queue/QueuePage.h"
#include "pages/queue/QueueTaskItem.h"
#include "pages/queue/QueueTaskList.h"
#include "pages/window/MainWindow.h"
#include "pages/window/QueueActivityLine.h"
#include "pages/window/SidebarBottom.h"
#include "providers/ConvertProvider.h"
#include "providers/FileListProvider.h"
#include "providers/QueueProvider.h"
#include "services/ConvertService.h"
#include "services/SettingsStore.h"
#include "services/TaskQueueService.h"
#include "widgets/common/Chip.h"
#include "widgets/common/ToolBarButton.h"

#include <QLabel>
#include <array>
#include <QtTest>

using TestSupport::await;

namespace {

constexpr int kLong = 120000; // ms a run of real ffmpeg may take at most

} // namespace

// The Queue screen and the sidebar's activity line in the real window offscreen, over the real
// queue and ffmpeg.
class TestQueuePage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyQueueShowsOnlyTheEmptyState();
    void finishedTasksFillTheHeaderAndFilters();
    void rowTexts();
    void toolBarFollowsTheQueue();
    void activityLineShowsTheFinishedShare();
    void onlyWaitingTasksAreDragged();
    void waitingTasksMoveWithTheKeyboard();
    void addToQueueRunsWithTheConfiguredLimit();

private:
    void openWindow();
    // A new task for a copy of the short clip, or of the long one with settings that keep ffmpeg
    // busy for a long while; not yet queued.
    std::shared_ptr<ConvertTask> makeTask(const QString &name, bool longClip = false);
    std::shared_ptr<ConvertTask> enqueue(const QString &name, bool longClip = false);
    // One completed and one failed task, nothing else.
    void finishOneCompletedOneFailed();
    void waitUntilIdle();
    // The cast relies on the queue section's screen being the QueuePage.
    QueuePage *page() const { return static_cast<QueuePage *>(_window->screen(MainWindow::queue)); }
    TaskQueueService &queue() const { return *_context->taskQueue; }
    template<typename T>
    T *find(const char *name) const;
    // find ends the whole run when no widget has the name, so label never returns through a null
    // pointer.
    QString label(const char *name) const { return find<QLabel>(name)->text(); }
    void drag(int from, int to);
    // The window on the queue, paused, showing three waiting tasks (a, b, c) above a completed and a
    // failed one.
    std::array<std::shared_ptr<ConvertTask>, 3> threeWaitingAfterTwoFinished();

    // Holds the two source clips for the whole test case; _media holds the per-test copies that
    // tasks convert.
    QTemporaryDir _clips;
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<AppContext> _context;
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<QTemporaryDir> _media;
};

void TestQueuePage::initTestCase()
{
    TestMedia::make(_clips.filePath(QStringLiteral("short.mp4")), TestMedia::Clip{.seconds = 0.5});
    TestMedia::make(_clips.filePath(QStringLiteral("long.mp4")), ConversionTestKit::longClip());
}

void TestQueuePage::init()
{
    _home = std::make_unique<TestHome>();
    _media = std::make_unique<QTemporaryDir>();
    // The context exists before the window, so a test can set provider state, such as a filter,
    // before openWindow.
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
}

void TestQueuePage::cleanup()
{
    // Waiting first keeps any ffmpeg process or running task from outliving the context it belongs
    // to.
    waitUntilIdle();
    _window.reset();
    _context.reset();
    _media.reset();
    _home.reset();
}

void TestQueuePage::waitUntilIdle()
{
    // Nothing to wait for when init did not get as far as making a context.
    if (!_context)
        return;
    await(queue().cancelAll());
    QTRY_COMPARE_WITH_TIMEOUT(_context->ffmpeg->processManager().activeCount(), 0, kLong);
    QTRY_VERIFY_WITH_TIMEOUT(queue().runningTasks().isEmpty(), kLong);
    QTest::qWait(100);
}

void TestQueuePage::openWindow()
{
    _window = std::make_unique<MainWindow>(*_context);
    _window->resize(1200, 800);
    _window->setCurrentSection(MainWindow::queue);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

template<typename T>
T *TestQueuePage::find(const char *name) const
{
    // qFatal stops the whole binary rather than failing one test, instead of letting a missing
    // widget become a null dereference.
    auto *widget = _window->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget named %s", name);
    return widget;
}

std::shared_ptr<ConvertTask> TestQueuePage::makeTask(const QString &name, bool longClip)
{
    const QString path = _media->filePath(name);
    // QFile::copy does not overwrite an existing file, so each name must be new within a test.
    QFile::copy(_clips.filePath(longClip ? QStringLiteral("long.mp4") : QStringLiteral("short.mp4")), path);
    const ConvertSettings settings = longClip ? ConversionTestKit::slowSettings() : ConvertSettings();
    return await(_context->convertService->createTask(path, std::nullopt, settings));
}

std::shared_ptr<ConvertTask> TestQueuePage::enqueue(const QString &name, bool longClip)
{
    auto task = makeTask(name, longClip);
    // A refused task aborts the run, since every later check counts on it being queued.
    if (!queue().enqueue(task))
        qFatal("the queue refused a new task");
    return task;
}

void TestQueuePage::finishOneCompletedOneFailed()
{
    // Paused so both tasks are queued before either runs.
    queue().pause();
    enqueue(QStringLiteral("good.mp4"));
    const auto bad = enqueue(QStringLiteral("bad.mp4"));
    // Its input goes missing before it runs: the run fails.
    QVERIFY(QFile::remove(bad->inputPath()));
    queue().start();
    // Both tallies and an empty running list, so the queue is idle before the test goes on.
    QTRY_VERIFY_WITH_TIMEOUT(queue().status().completed == 1 && queue().status().failed == 1 && queue().runningTasks().isEmpty(),
                             kLong);
}

void TestQueuePage::drag(int from, int to)
{
    QueueTaskList *list = page()->listView();
    QWidget *viewport = list->viewport();
    // Both points sit 100 px left of the row centre.
    const QPoint start = list->visualRect(list->model()->index(from, 0)).center() - QPoint(100, 0);
    const QPoint end = list->visualRect(list->model()->index(to, 0)).center() - QPoint(100, 0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // A first 10 px step toward the target, then the jump to it, so the press turns into a drag
    // before the release.
    QTest::mouseMove(viewport, start + QPoint(0, (end.y() > start.y() ? 1 : -1) * 10));
    QTest::mouseMove(viewport, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
}

void TestQueuePage::emptyQueueShowsOnlyTheEmptyState()
{
    // The completed filter is set before the window opens; with an empty queue the empty state
    // shows, not the no-match widget.
    _context->provider<QueueProvider>().setStatusFilter(TaskStatus::completed);
    openWindow();
    auto *empty = find<QWidget>("queueEmpty");
    QVERIFY(empty->isVisible());
    QVERIFY(!find<QWidget>("queueHeader")->isVisible());
    QCOMPARE(empty->findChild<QLabel *>(QStringLiteral("emptyStateText"))->text(), QStringLiteral("작업 큐가 비어 있습니다"));
    QCOMPARE(empty->findChild<QLabel *>(QStringLiteral("emptyStateDetail"))->text(),
             QStringLiteral("변환 페이지에서 파일을 추가하세요"));
    // With nothing queued, only the clear-completed button remains on the tool bar.
    QCOMPARE(page()->toolBarTexts(), QStringList{QStringLiteral("완료 삭제")});
    QCOMPARE(_window->sidebarBottom()->findChild<QueueActivityLine *>()->text(), QStringLiteral("대기 중"));
}

void TestQueuePage::finishedTasksFillTheHeaderAndFilters()
{
    openWindow();
    finishOneCompletedOneFailed();
    QTRY_COMPARE(label("queueStatusText"), QStringLiteral("모든 작업 완료"));
    // Counts read one completed of two tasks in all.
    QCOMPARE(label("queueCountsText"), QStringLiteral("완료: 1 / 전체: 2"));
    // 100% with one of two completed, so the failed task counts toward the share as finished.
    QCOMPARE(label("queuePercent"), QStringLiteral("100%"));
    QCOMPARE(label("queueCountCompleted"), QStringLiteral("1"));
    QCOMPARE(label("queueCountFailed"), QStringLiteral("1"));
    QCOMPARE(label("queueCountPending"), QStringLiteral("0"));
    const QStringList all = page()->shownTaskIds();
    QCOMPARE(all.size(), 2);

    // "완료" shows the completed task; pressed again, everything. "대기" lists only queued tasks.
    auto *completed = find<Chip>("queueFilterCompleted");
    // Clicking a checked chip again clears the filter entirely, which the following checks confirm
    // on both the page and the provider.
    QTest::mouseClick(completed, Qt::LeftButton);
    QString completedId;
    for (const auto &task : queue().allTasks())
        if (task->status() == TaskStatus::completed)
            completedId = task->id();
    QCOMPARE(page()->shownTaskIds(), QStringList{completedId});
    QVERIFY(completed->isChecked());
    QVERIFY(!find<Chip>("queueFilterAll")->isChecked());
    QTest::mouseClick(completed, Qt::LeftButton);
    QCOMPARE(page()->shownTaskIds(), all);
    QVERIFY(!completed->isChecked());
    QVERIFY(!page()->selectedFilter());
    QVERIFY(!_context->provider<QueueProvider>().statusFilter());

    // No task is queued at this point, so the queued filter shows the no-match widget.
    QTest::mouseClick(find<Chip>("queueFilterQueued"), Qt::LeftButton);
    QVERIFY(page()->shownTaskIds().isEmpty());
    QVERIFY(find<QWidget>("queueNoMatch")->isVisible());
    QCOMPARE(find<QWidget>("queueNoMatch")->findChild<QLabel *>(QStringLiteral("emptyStateText"))->text(),
             QStringLiteral("해당 상태의 작업이 없습니다"));

    // A waiting task appears under "대기" as soon as it is queued.
    queue().pause();
    const auto waiting = enqueue(QStringLiteral("later.mp4"));
    QTRY_COMPARE(page()->shownTaskIds(), QStringList{waiting->id()});
    QCOMPARE(label("queueStatusText"), QStringLiteral("일시정지됨"));
}

void TestQueuePage::rowTexts()
{
    QueueTaskItem item;
    // 0.456 rounds to 46%.
    QCOMPARE(item.percentText(0.456), QStringLiteral("46%"));
    QCOMPARE(item.percentText(1.0), QStringLiteral("100%"));
    // Times remaining read as on the Convert screen.
    QCOMPARE(item.remainingText(std::chrono::seconds(125)), QStringLiteral("남은 시간: 2분 5초"));
    QCOMPARE(item.remainingText(std::chrono::seconds(3725)), QStringLiteral("남은 시간: 1시간 2분"));
    QCOMPARE(item.remainingText(std::chrono::seconds(42)), QStringLiteral("남은 시간: 42초"));
}

void TestQueuePage::toolBarFollowsTheQueue()
{
    openWindow();
    queue().pause();
    enqueue(QStringLiteral("one.mp4"));
    // A paused queue with one waiting task offers resume, cancel all and clear completed.
    QTRY_COMPARE(page()->toolBarTexts(),
                 (QStringList{QStringLiteral("재개"), QStringLiteral("모두 취소"), QStringLiteral("완료 삭제")}));
    QVERIFY(find<ToolBarButton>("queueToolResume")->isVisible());
    QVERIFY(!find<ToolBarButton>("queueToolPause")->isVisible());

    // "재개" runs it; once it finished only "완료 삭제" stays, which clears it.
    QTest::mouseClick(find<ToolBarButton>("queueToolResume"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(queue().status().completed == 1 && queue().runningTasks().isEmpty(), kLong);
    QTRY_COMPARE(page()->toolBarTexts(), QStringList{QStringLiteral("완료 삭제")});
    QTest::mouseClick(find<ToolBarButton>("queueToolClear"), Qt::LeftButton);
    // Checked without waiting: clearing empties the queue at once.
    QCOMPARE(queue().status().total, 0);
    QTRY_VERIFY(find<QWidget>("queueEmpty")->isVisible());
}

void TestQueuePage::activityLineShowsTheFinishedShare()
{
    openWindow();
    auto *line = _window->sidebarBottom()->findChild<QueueActivityLine *>();
    QVERIFY(line);
    QCOMPARE(line->text(), QStringLiteral("대기 중"));
    QVERIFY(!line->showsRing());

    finishOneCompletedOneFailed();
    // A limit of two lets both long tasks run at the same time.
    _context->taskQueue->setMaxConcurrent(2);
    enqueue(QStringLiteral("long1.mp4"), true);
    enqueue(QStringLiteral("long2.mp4"), true);
    QTRY_COMPARE(line->text(), QStringLiteral("2개 작업 중"));
    QVERIFY(line->showsRing());
    // Two of four tasks are finished (one completed, one failed), hence 0.5.
    QCOMPARE(line->ringValue(), 0.5);
    // The paused queue says so even while its tasks still run.
    QTest::mouseClick(find<ToolBarButton>("queueToolPause"), Qt::LeftButton);
    QTRY_COMPARE(label("queueStatusText"), QStringLiteral("일시정지됨"));
    QCOMPARE(page()->toolBarTexts(),
             (QStringList{QStringLiteral("재개"), QStringLiteral("모두 취소"), QStringLiteral("완료 삭제")}));
    QTest::mouseClick(find<ToolBarButton>("queueToolCancelAll"), Qt::LeftButton);
    // Cancel all ends both ffmpeg runs, and the line returns to idle, within the long limit.
    QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("대기 중"), kLong);
}

std::array<std::shared_ptr<ConvertTask>, 3> TestQueuePage::threeWaitingAfterTwoFinished()
{
    openWindow();
    // finishOneCompletedOneFailed starts the queue itself, so it is paused again afterwards to
    // keep the three new tasks waiting.
    queue().pause();
    finishOneCompletedOneFailed();
    queue().pause();
    std::array<std::shared_ptr<ConvertTask>, 3> waiting{enqueue(QStringLiteral("a.mp4")), enqueue(QStringLiteral("b.mp4")),
                                                         enqueue(QStringLiteral("c.mp4"))};
    // On timeout this returns an array of nulls, which the callers' checks reject before any
    // dereference.
    if (!QTest::qWaitFor([this] { return page()->shownTaskIds().size() == 5; }))
        return {};
    return waiting;
}

void TestQueuePage::onlyWaitingTasksAreDragged()
{
    const auto [a, b, c] = threeWaitingAfterTwoFinished();
    QVERIFY(a && b && c);
    const QStringList before = page()->shownTaskIds();
    // Waiting rows are listed first, in queue order, above the finished ones.
    QCOMPARE(before.mid(0, 3), (QStringList{a->id(), b->id(), c->id()}));

    // The completed row (after the waiting ones) dragged to the top: nothing moves.
    drag(3, 0);
    QTest::qWait(20);
    QCOMPARE(page()->shownTaskIds(), before);

    // A waiting row dragged to the top moves within the waiting queue.
    drag(2, 0);
    QTRY_COMPARE(page()->shownTaskIds().mid(0, 3), (QStringList{c->id(), a->id(), b->id()}));
    // The queue's own order follows the screen.
    QCOMPARE(queue().allTasks().first()->id(), c->id());
}

// Ctrl+Up/Down move the current waiting row among the waiting ones and the focus ring goes with
// it; a finished row does not move; Delete cancels a waiting task.
void TestQueuePage::waitingTasksMoveWithTheKeyboard()
{
    const auto [a, b, c] = threeWaitingAfterTwoFinished();
    QVERIFY(a && b && c);
    QueueTaskList *list = page()->listView();
    list->setFocus(Qt::TabFocusReason);
    // Row 2 is c, the last waiting row.
    list->setCurrentIndex(list->model()->index(2, 0));

    // c moves up one place and the current row follows it to row 1.
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    QTRY_COMPARE(page()->shownTaskIds().mid(0, 3), (QStringList{a->id(), c->id(), b->id()}));
    QCOMPARE(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    QTRY_COMPARE(page()->shownTaskIds().mid(0, 3), (QStringList{c->id(), a->id(), b->id()}));
    QCOMPARE(queue().allTasks().first()->id(), c->id());
    // Already first; and the last waiting one does not pass the finished rows.
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    list->setCurrentIndex(list->model()->index(3, 0));
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    QTest::qWait(20);
    QCOMPARE(page()->shownTaskIds().mid(0, 3), (QStringList{c->id(), a->id(), b->id()}));

    // Delete on a waiting row cancels that task only.
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    QTRY_COMPARE(a->status(), TaskStatus::cancelled);
    QCOMPARE(c->status(), TaskStatus::queued);
    QCOMPARE(b->status(), TaskStatus::queued);
}

void TestQueuePage::addToQueueRunsWithTheConfiguredLimit()
{
    // The limit set through settings must reach the queue before any task runs.
    await(_context->settings->setMaxConcurrentTasks(2));
    QCOMPARE(queue().maxConcurrent(), 2);
    int mostRunning = 0;
    // mostRunning records the highest running count the queue reports.
    QObject watching; // ends the connection with this function, whose local it writes
    connect(&queue(), &TaskQueueService::statusStream, &watching,
            [&](const QueueStatus &status) { mostRunning = std::max(mostRunning, status.running); });

    openWindow();
    QStringList paths;
    for (const QString &name : {QStringLiteral("q1.mp4"), QStringLiteral("q2.mp4"), QStringLiteral("q3.mp4")}) {
        paths << _media->filePath(name);
        // Four-second clips keep each conversion running long enough for the tasks to overlap.
        TestMedia::make(paths.last(), TestMedia::Clip{.seconds = 4, .width = 320, .height = 240});
    }
    FileListProvider &files = _context->provider<FileListProvider>();
    await(files.addFiles(paths));
    // Conversion starts only once every added file has finished loading.
    QTRY_COMPARE_WITH_TIMEOUT(files.loadingCount(), 0, kLong);

    _window->setCurrentSection(MainWindow::convert);
    // The convert screen's queue button sends all three files to the task queue.
    QTest::mouseClick(find<ToolBarButton>("convertToolQueue"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(queue().status().total, 3, kLong);
    QTRY_COMPARE_WITH_TIMEOUT(queue().status().completed, 3, kLong);
    // Exactly two, so the limit was both reached and never passed.
    QCOMPARE(mostRunning, 2);
    // They ran in the queue, not in the Convert screen's own list.
    QVERIFY(_context->provider<ConvertProvider>().tasks().isEmpty());
    // Every queued task must have left its output file.
    for (const auto &task : queue().allTasks())
        QVERIFY(QFileInfo::exists(task->outputPath()));
}

QTEST_MAIN(TestQueuePage)
#include "tst_QueuePage.moc"
