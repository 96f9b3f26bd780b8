#include "integration/support/ConversionTestKit.h"
#include "integration/ffmpeg/FakeHardwareFFmpeg.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "support/TinyDisk.h"
#include "core/FailureReason.h"
#include "core/platform/MethodChannel.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/process/ProcessManager.h"
#include "pages/convert/ConvertPage.h"
#include "pages/convert/ConvertTaskItem.h"
#include "pages/convert/FormatSegmentedControl.h"
#include "pages/convert/TaskListProgress.h"
#include "pages/convert/VideoSettingsPanel.h"
#include "pages/window/MainWindow.h"
#include "services/TaskQueueService.h"
#include "providers/ConvertProvider.h"
#include "providers/ConvertTaskListModel.h"
#include "providers/FileListProvider.h"
#include "services/ConvertService.h"
#include "services/SettingsStore.h"
#include "widgets/common/Chip.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/SegmentedControl.h"
#include "widgets/common/ToolBarButton.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QDesktopServices>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QProcess>
#include <QScrollArea>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

using TestSupport::await;

namespace {

constexpr int kLong = 120000; // ms a run of real ffmpeg may take at most

QStringList statusesOf(const QList<std::shared_ptr<ConvertTask>> &tasks)
{
    QStringList statuses;
    for (const auto &task : tasks)
        statuses << enumName(task->status());
    return statuses;
}

// Takes the URLs the desktop would have opened.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// The Convert screen in the real window offscreen, over the real services and ffmpeg.
class TestConvertPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startButtonFollowsTheSelection();
    void stopRetryAndNewConversion();
    void presetsAndTheContainerControl();
    void provenPreferredFamilyIsOfferedWithoutGpuAcceleration();
    void filesAndOutputFolderComeFromTheDialogs();
    void unwritableOutputFolderIsRefused();
    void readOnlyMountIsRefused();
    void failedRowSaysWhy();
    void cardTexts();
    void formatControlFollowsOnlyItsContainers_data();
    void formatControlFollowsOnlyItsContainers();
    void whatIsShownIsWhatIsWritten_data();
    void whatIsShownIsWhatIsWritten();
    void everyPairOfChoicesKeepsTheRule();
    void conversionByKeyboardAlone();
    void wheelOverAnUnfocusedControlScrollsThePage();
    void filePanelWidthIsRemembered();

private:
    void openWindow();
    // Clips in the media folder, added to the file list and probed.
    QStringList addClips(const QStringList &names, const TestMedia::Clip &clip = TestMedia::Clip{.seconds = 0.5});
    template<typename T>
    T *find(const char *name) const;
    ConvertProvider &provider() const { return _context->provider<ConvertProvider>(); }
    ConvertPage *page() const { return static_cast<ConvertPage *>(_window->screen(MainWindow::convert)); }
    // Clicks a card's button where a user would.
    void clickCardAction(int row, TaskRowItem::Action action);
    void waitUntilIdle();
    // Clicks the middle of a segment, as a user would.
    static void clickSegment(SegmentedControl *control, const QString &text);
    static void clickChip(ChipGroup *group, const QString &text);
    // The row's selected segment is the container written, video settings are there exactly when
    // it holds video (and so is the video panel), and the audio codec fits an audio-only one.
    void checkShownIsWritten();
    // One click of the steps' table ("preset:MP3 추출", "format:MKV", "video:H.265", "audio:AAC");
    // false when its control is not on screen.
    bool takeStep(const QString &step);

    std::unique_ptr<TestHome> _home;
    std::unique_ptr<AppContext> _context;
    std::unique_ptr<MethodChannel> _channel;
    std::unique_ptr<MainWindow> _window;
    QList<MethodCall> _calls;
    QVariant _answer;
    std::unique_ptr<QTemporaryDir> _media;
};

void TestConvertPage::init()
{
    _home = std::make_unique<TestHome>();
    _media = std::make_unique<QTemporaryDir>();
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    // The host's side of the dialogs: records each call and answers with `_answer`.
    _channel = std::make_unique<MethodChannel>(QStringLiteral("virelta/native_file_dialog"));
    _channel->setMethodCallHandler([this](const MethodCall &call, const MethodReply &reply) {
        _calls << call;
        reply.success(_answer);
    });
    _context->fileDialogChannel = _channel.get();
    _calls.clear();
}

void TestConvertPage::cleanup()
{
    if (_context)
        waitUntilIdle();
    _window.reset();
    _context.reset();
    _channel.reset();
    _media.reset();
    _home.reset();
}

void TestConvertPage::openWindow()
{
    _window = std::make_unique<MainWindow>(*_context);
    _window->resize(1200, 800);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

QStringList TestConvertPage::addClips(const QStringList &names, const TestMedia::Clip &clip)
{
    QStringList paths;
    for (const QString &name : names) {
        paths << _media->filePath(name);
        TestMedia::make(paths.last(), clip);
    }
    FileListProvider &files = _context->provider<FileListProvider>();
    await(files.addFiles(paths));
    [&] { QTRY_COMPARE_WITH_TIMEOUT(files.loadingCount(), 0, kLong); }();
    return paths;
}

template<typename T>
T *TestConvertPage::find(const char *name) const
{
    auto *widget = _window->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget named %s", name);
    return widget;
}

void TestConvertPage::clickCardAction(int row, TaskRowItem::Action action)
{
    auto *list = find<TaskListProgress>("taskListProgress");
    QListView *view = list->listView();
    const QModelIndex index = view->model()->index(row, 0);
    const QList<TaskRowItem::Action> actions = list->itemDelegate()->actions(index);
    const int position = int(actions.indexOf(action));
    QVERIFY2(position >= 0, "the card does not offer this action");
    const QRect box = TaskRowItem::actionRect(position, int(actions.size()), view->visualRect(index));
    QCOMPARE(list->itemDelegate()->actionAt(index, view->visualRect(index), box.center()), action);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

void TestConvertPage::waitUntilIdle()
{
    // No conversion may outlive the test: a start flow left running goes on with its next task,
    // so stopping is repeated until nothing runs any more.
    for (int round = 0; round < 10; ++round) {
        await(_context->taskQueue->cancelAll());
        await(_context->convertService->cancelAllTasks());
        QTRY_COMPARE_WITH_TIMEOUT(_context->ffmpeg->processManager().activeCount(), 0, kLong);
        // The streams end on a later turn than their process.
        QTest::qWait(100);
        if (_context->ffmpeg->processManager().activeCount() == 0)
            return;
    }
}

void TestConvertPage::startButtonFollowsTheSelection()
{
    openWindow();
    auto *start = find<ToolBarButton>("convertToolStart");
    auto *queue = find<ToolBarButton>("convertToolQueue");
    QCOMPARE(start->text(), QStringLiteral("변환 시작"));
    QVERIFY(!start->isEnabled());
    QVERIFY(!start->isPrimary());
    QVERIFY(!queue->isEnabled());
    QVERIFY(!find<ToolBarButton>("convertToolStop")->isVisible());

    // Asked anyway, nothing happens.
    page()->startConversion();
    QVERIFY(provider().tasks().isEmpty());
    QCOMPARE(page()->rightPanelIndex(), int(ConvertPage::settingsPanel));

    addClips({QStringLiteral("a.mp4"), QStringLiteral("b.mp4"), QStringLiteral("c.mp4")});
    QTRY_COMPARE(start->text(), QStringLiteral("3개 변환"));
    QVERIFY(start->isEnabled());
    QVERIFY(start->isPrimary());
    QVERIFY(queue->isEnabled());
    QCOMPARE(find<QLabel>("convertFileCount")->text(), QStringLiteral("3개"));

    // The header counts every file, the button only the selected ones.
    QTest::mouseClick(find<QWidget>("convertDeselectAll"), Qt::LeftButton);
    QTRY_COMPARE(start->text(), QStringLiteral("변환 시작"));
    QCOMPARE(find<QLabel>("convertFileCount")->text(), QStringLiteral("3개"));
    QTest::mouseClick(find<QWidget>("convertSelectAll"), Qt::LeftButton);
    QTRY_COMPARE(start->text(), QStringLiteral("3개 변환"));

    // The tool bar's panel buttons switch the right panel and show which one is in front.
    QTest::mouseClick(find<ToolBarButton>("convertToolProgress"), Qt::LeftButton);
    QCOMPARE(page()->rightPanelIndex(), int(ConvertPage::progressPanel));
    QVERIFY(find<ToolBarButton>("convertToolProgress")->isActive());
    QVERIFY(!find<ToolBarButton>("convertToolSettings")->isActive());
    QVERIFY(find<QWidget>("convertProgressEmpty")->isVisible());
    QTest::mouseClick(find<ToolBarButton>("convertToolSettings"), Qt::LeftButton);
    QCOMPARE(page()->rightPanelIndex(), int(ConvertPage::settingsPanel));
}

// Three files; the stop during the first run cancels it alone, the other two run. The cancelled
// card's retry puts a new task at the end, which runs; "새 변환" waits until all are finished.
void TestConvertPage::stopRetryAndNewConversion()
{
    openWindow();
    // One at a time, so the stop meets the first while the others wait.
    await(_context->settings->setMaxConcurrentTasks(1));
    // Converted with the screen's own settings, so longer and larger than the slow settings'
    // clip: a fast machine must not finish it before the stop reaches it.
    TestMedia::Clip heavy = ConversionTestKit::longClip();
    heavy.seconds = 60;
    heavy.width = 640;
    heavy.height = 480;
    QStringList paths = addClips({QStringLiteral("a long.mp4")}, heavy);
    paths << addClips({QStringLiteral("b.mp4"), QStringLiteral("c.mp4")});
    ConvertTaskListModel rows(&provider());
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);

    QTest::mouseClick(find<ToolBarButton>("convertToolStart"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(provider().tasks().size(), 3, kLong);
    QCOMPARE(page()->rightPanelIndex(), int(ConvertPage::progressPanel));
    const auto tasks = provider().tasks();
    // The same conversions are the Queue screen's: one list, seen through two views.
    QCOMPARE(_context->taskQueue->allTasks().size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(tasks[0]->status(), TaskStatus::running, kLong);
    auto *stop = find<ToolBarButton>("convertToolStop");
    QTRY_VERIFY(stop->isVisible());
    QVERIFY(!find<ToolBarButton>("convertToolStart")->isVisible());
    QCOMPARE(find<QLabel>("convertProgressTitle")->text(), QStringLiteral("변환 진행 중"));
    QVERIFY(!find<QPushButton>("newConversion")->isVisible());
    auto *list = find<TaskListProgress>("taskListProgress");
    QTRY_COMPARE(list->summaryTexts(), (QStringList{QStringLiteral("1 진행 중"), QStringLiteral("2 대기")}));

    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusesOf(provider().tasks()),
                              (QStringList{QStringLiteral("cancelled"), QStringLiteral("completed"), QStringLiteral("completed")}),
                              kLong);
    // The heading tells that not everything completed.
    QTRY_COMPARE(find<QLabel>("convertProgressTitle")->text(), QStringLiteral("완료 2 · 실패 0 · 취소 1"));
    QVERIFY(find<QPushButton>("newConversion")->isVisible());
    QTRY_COMPARE(list->overallText(), QStringLiteral("2 / 3 완료"));
    QVERIFY(QFileInfo::exists(tasks[1]->outputPath()));
    QVERIFY(!QFileInfo::exists(tasks[0]->outputPath()));

    // Retry from the cancelled card: it leaves, a new task is appended and runs.
    clickCardAction(0, TaskRowItem::Action::retry);
    QTRY_VERIFY(!provider().task(tasks[0]->id()));
    QCOMPARE(provider().tasks().size(), 3);
    const auto retried = provider().tasks().last();
    QVERIFY(retried->id() != tasks[0]->id());
    QCOMPARE(retried->inputPath(), paths[0]);
    QVERIFY(!find<QPushButton>("newConversion")->isVisible() || retried->status() != TaskStatus::running);
    QTRY_COMPARE_WITH_TIMEOUT(retried->status(), TaskStatus::completed, kLong);
    QCOMPARE(rows.taskIdAt(2), retried->id());

    // A finished card hands its output, or its folder, to the desktop.
    UrlCatcher desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    clickCardAction(2, TaskRowItem::Action::open);
    clickCardAction(2, TaskRowItem::Action::showInFolder);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(desktop.urls, (QList<QUrl>{QUrl::fromLocalFile(retried->outputPath()),
                                        QUrl::fromLocalFile(QFileInfo(retried->outputPath()).absolutePath())}));

    // "새 변환" empties the list and the service's map of those tasks, and shows the settings.
    QTRY_VERIFY(find<QPushButton>("newConversion")->isVisible());
    QTest::mouseClick(find<QPushButton>("newConversion"), Qt::LeftButton);
    QVERIFY(provider().tasks().isEmpty());
    QVERIFY(_context->convertService->tasks().isEmpty());
    QCOMPARE(rows.rowCount(), 0);
    QCOMPARE(page()->rightPanelIndex(), int(ConvertPage::settingsPanel));
}

void TestConvertPage::presetsAndTheContainerControl()
{
    openWindow();
    auto *presets = find<ChipGroup>("quickPresets");
    auto *format = find<FormatSegmentedControl>("outputFormatControl");
    const auto chip = [&](const QString &label) {
        for (Chip *candidate : presets->chips())
            if (candidate->text() == label)
                return candidate;
        qFatal("no preset chip %s", qPrintable(label));
    };
    QStringList labels;
    for (Chip *candidate : presets->chips())
        labels << candidate->text();
    QCOMPARE(labels, (QStringList{QStringLiteral("스마트폰"), QStringLiteral("메신저"), QStringLiteral("이메일"),
                                  QStringLiteral("YouTube"), QStringLiteral("MP3 추출"), QStringLiteral("FLAC 추출"),
                                  QStringLiteral("무손실 복사")}));
    QCOMPARE(format->currentIndex(), 0);
    QVERIFY(!provider().selectedPreset());

    // "무손실 복사" while "MP4" shows: the control follows to "MKV" and the preset stays highlighted.
    QTest::mouseClick(chip(QStringLiteral("무손실 복사")), Qt::LeftButton);
    QCOMPARE(format->currentIndex(), 1);
    QTest::qWait(20);
    QCOMPARE(provider().selectedPreset(), std::optional(ConvertPreset::lossless));
    QVERIFY(chip(QStringLiteral("무손실 복사"))->isChecked());
    QCOMPARE(provider().settings(), toSettings(ConvertPreset::lossless));

    // "MP3 추출": the control shows "MP3" and the video panel gives way to a note.
    QTest::mouseClick(chip(QStringLiteral("MP3 추출")), Qt::LeftButton);
    QCOMPARE(provider().settings(), toSettings(ConvertPreset::mp3Extract));
    QCOMPARE(format->segmentText(format->currentIndex()), QStringLiteral("MP3"));
    auto *video = _window->findChild<VideoSettingsPanel *>();
    QVERIFY(!video->isVisible());
    QVERIFY(find<QLabel>("videoAudioOnlyNote")->isVisible());
    QVERIFY(find<QLabel>("videoAudioOnlyNote")->text().startsWith(QStringLiteral("MP3 파일에는 소리만")));
    QVERIFY(!find<QPushButton>("copyOriginalAudio")->isEnabled());
    // Five segments fit the settings column of the narrowest window, unclipped, every label whole.
    _window->resize(_window->minimumSize());
    QTRY_COMPARE(_window->size(), _window->minimumSize());
    auto *scroll = find<QScrollArea>("convertSettingsScroll");
    QTRY_VERIFY(format->width() >= format->minimumSizeHint().width());
    QVERIFY(format->mapTo(scroll->viewport(), QPoint(format->width(), 0)).x() <= scroll->viewport()->width());
    // A video change that reaches the holder anyway goes back to the video container last used
    // (MKV, from "무손실 복사") with its audio: never video settings for an MP3.
    emit video->settingsChanged(VideoSettings::standard().copyWith({.crf = 30}));
    QCOMPARE(provider().settings().outputFormat, ContainerFormat::mkv);
    QCOMPARE(provider().settings().videoSettings->crf, 30);
    QCOMPARE(provider().settings().audioSettings, toSettings(ConvertPreset::lossless).audioSettings);
    QCOMPARE(format->segmentText(format->currentIndex()), QStringLiteral("MKV"));
    QCOMPARE(format->count(), 4);
    QVERIFY(video->isVisible());
    QVERIFY(find<QPushButton>("copyOriginalAudio")->isEnabled());
    QVERIFY(!provider().selectedPreset());

    // A user's choice in the control.
    const int width = format->width() / format->count();
    QTest::mouseClick(format, Qt::LeftButton, {}, QPoint(width * 2 + width / 2, format->height() / 2));
    QCOMPARE(provider().settings().outputFormat, ContainerFormat::webm);
}

void TestConvertPage::provenPreferredFamilyIsOfferedWithoutGpuAcceleration()
{
    await(_context->settings->setUseGpuAccel(false));
    await(_context->settings->setPreferredHwAccel(HardwareAccel::qsv));
    openWindow();
    auto *video = _window->findChild<VideoSettingsPanel *>();
    // Not proven yet (and listed is not proven): no hardware group.
    QVERIFY(video->hardwareFamilies().isEmpty());
    const QString runs = _home->path() + QStringLiteral("/runs.log");
    FakeHardwareFFmpeg::install({"h264_nvenc", "h264_qsv"}, {}, runs);
    _context->toolLocator->clearCache();
    await(_context->ffmpeg->hardwareCheck().check());
    QVERIFY(video->hardwareFamilies().isEmpty());
    QVERIFY(!video->findChild<QWidget *>(QStringLiteral("hardwareGroup"))->isVisibleTo(video));

    // The check's answer reaches the screen when it arrives.
    FakeHardwareFFmpeg::install({"h264_nvenc", "h264_qsv"}, {"h264_qsv"}, runs);
    QCOMPARE(await(_context->ffmpeg->hardwareCheck().verifiedFamilies()), QList<HardwareAccel>{HardwareAccel::qsv});
    QCOMPARE(video->hardwareFamilies(), QList<HardwareAccel>{HardwareAccel::qsv});
    QVERIFY(video->findChild<QWidget *>(QStringLiteral("hardwareGroup"))->isVisibleTo(video));
    await(_context->settings->setPreferredHwAccel(HardwareAccel::nvenc));
    QVERIFY(video->hardwareFamilies().isEmpty());
    await(_context->settings->setPreferredHwAccel(HardwareAccel::none));
    QVERIFY(video->hardwareFamilies().isEmpty());
}

void TestConvertPage::filesAndOutputFolderComeFromTheDialogs()
{
    openWindow();
    // "파일 추가" asks the host for media files and lists what was chosen.
    const QString clip = _media->filePath(QStringLiteral("chosen.mp4"));
    TestMedia::make(clip, TestMedia::Clip{.seconds = 0.5});
    _answer = QVariantList{clip};
    QTest::mouseClick(find<QPushButton>("convertAddFiles"), Qt::LeftButton);
    FileListProvider &files = _context->provider<FileListProvider>();
    QTRY_COMPARE(files.files().size(), 1);
    QCOMPARE(_calls.last().method, QStringLiteral("pickFiles"));
    QVERIFY(_calls.last().arguments.toMap().value(QStringLiteral("allowedExtensions")).toStringList().contains(QStringLiteral("mp4")));
    QTRY_COMPARE_WITH_TIMEOUT(files.loadingCount(), 0, kLong);

    // Until a folder is chosen: the settings' default folder, else beside the input.
    QCOMPARE(page()->outputLocationText(), QStringLiteral("원본 파일과 같은 위치"));
    const QString defaultFolder = _media->filePath(QStringLiteral("default"));
    await(_context->settings->setDefaultOutputDirectory(defaultFolder));
    QTRY_COMPARE(page()->outputLocationText(), defaultFolder);

    const QString chosen = _media->filePath(QStringLiteral("chosen out"));
    _answer = chosen;
    QTest::mouseClick(find<QPushButton>("changeOutputLocation"), Qt::LeftButton);
    QTRY_COMPARE(page()->outputLocationText(), chosen);
    QCOMPARE(_calls.last().method, QStringLiteral("getDirectoryPath"));

    // A cancelled dialog keeps the folder.
    _answer = QVariant();
    QTest::mouseClick(find<QPushButton>("changeOutputLocation"), Qt::LeftButton);
    QTRY_COMPARE(_calls.size(), 3);
    QTest::qWait(20);
    QCOMPARE(page()->outputLocationText(), chosen);

    const auto task = await(provider().addTask(clip));
    QCOMPARE(QFileInfo(task->outputPath()).absolutePath(), chosen);
    QVERIFY(QFileInfo(task->outputPath()).fileName().startsWith(QStringLiteral("chosen_converted_")));
    await(provider().startTask(task));
    QTRY_COMPARE_WITH_TIMEOUT(task->status(), TaskStatus::completed, kLong);
    QVERIFY(QFileInfo::exists(task->outputPath()));

    // A task whose input went away before its run fails with the reason, instead of waiting.
    const auto orphan = await(provider().addTask(clip));
    QVERIFY(QFile::remove(clip));
    await(provider().startTask(orphan));
    QTRY_COMPARE_WITH_TIMEOUT(orphan->status(), TaskStatus::failed, kLong);
    QVERIFY(orphan->errorMessage()->contains(QStringLiteral("Input file not found")));

    // A file gone before its task is made fails alone, named by its file, not the whole start.
    const qsizetype before = provider().tasks().size();
    page()->startConversion();
    QTRY_COMPARE(provider().tasks().size(), before + 1);
    const auto gone = provider().tasks().last();
    QCOMPARE(gone->status(), TaskStatus::failed);
    QCOMPARE(FailureReason::of(*gone->errorMessage(), {.file = gone->inputPath()}),
             QStringLiteral("파일을 찾을 수 없습니다: %1").arg(QFileInfo(clip).fileName()));
    QVERIFY(page()->errorText().isEmpty());
}

// Tests run as root here, where permission bits stop no write: a file standing where the folder
// should be is refused for anyone, and a read-only mount (below) where mounting is allowed.
void TestConvertPage::unwritableOutputFolderIsRefused()
{
    openWindow();
    const QString blocker = _media->filePath(QStringLiteral("not a folder"));
    TestSupport::writeFile(blocker, "a file");
    const QString before = page()->outputLocationText();

    // Chosen in the dialog: refused at once, with the reason, and the folder stays as it was.
    _answer = blocker;
    QTest::mouseClick(find<QPushButton>("changeOutputLocation"), Qt::LeftButton);
    QTRY_COMPARE(page()->errorText(), QStringLiteral("출력 폴더에 쓸 수 없습니다: %1").arg(blocker));
    QCOMPARE(page()->outputLocationText(), before);
    QCOMPARE(provider().chosenOutputDirectory(), std::nullopt);

    // A default folder that cannot be made (set before a file took its place) stops the start
    // before any task is made.
    addClips({QStringLiteral("clip.mp4")});
    await(_context->settings->setDefaultOutputDirectory(blocker + QStringLiteral("/out")));
    page()->startConversion();
    QCOMPARE(page()->errorText(), QStringLiteral("출력 폴더에 쓸 수 없습니다: %1/out").arg(blocker));
    QTest::qWait(50);
    QVERIFY(provider().tasks().isEmpty());
    // Other callers of the provider are refused the same way.
    const QString refusal = TestSupport::failureOf(provider().addTasks({_media->filePath(QStringLiteral("clip.mp4"))}));
    QVERIFY2(refusal.contains(QStringLiteral("출력 폴더에 쓸 수 없습니다: %1/out").arg(blocker)), qPrintable(refusal));
    QVERIFY(provider().tasks().isEmpty());
}

void TestConvertPage::readOnlyMountIsRefused()
{
    TinyDisk disk(256 * 1024);
    if (!disk.ok())
        QSKIP("this machine does not allow mounting a small file system");
    openWindow();
    // Writable when chosen...
    _answer = disk.path();
    QTest::mouseClick(find<QPushButton>("changeOutputLocation"), Qt::LeftButton);
    QTRY_COMPARE(provider().chosenOutputDirectory(), std::optional<QString>(disk.path()));
    QCOMPARE(page()->errorText(), QString());

    // A clip on the disk, whose output would go beside it (below).
    const QString onDisk = disk.path() + QStringLiteral("/on disk.mp4");
    TestMedia::make(onDisk, TestMedia::Clip{.seconds = 0.5});

    // ...read-only by the time the batch starts.
    QProcess remount;
    remount.start(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), disk.path()});
    QVERIFY(remount.waitForFinished(30000) && remount.exitCode() == 0);
    addClips({QStringLiteral("clip.mp4")});
    page()->startConversion();
    QCOMPARE(page()->errorText(), QStringLiteral("출력 폴더에 쓸 수 없습니다: %1").arg(disk.path()));
    QTest::qWait(50);
    QVERIFY(provider().tasks().isEmpty());

    // And refused when chosen again.
    provider().setChosenOutputDirectory(std::nullopt);
    QCOMPARE(provider().setChosenOutputDirectory(disk.path()),
             std::optional<QString>(QStringLiteral("출력 폴더에 쓸 수 없습니다: %1").arg(disk.path())));

    // Outputs beside their inputs: a file lying on the read-only disk stops the batch too, with
    // what to do.
    QCOMPARE(provider().chosenOutputDirectory(), std::nullopt);
    await(_context->provider<FileListProvider>().addFiles({onDisk}));
    QTRY_VERIFY(_context->provider<FileListProvider>().selectedFilePaths().contains(onDisk));
    page()->startConversion();
    QCOMPARE(page()->errorText(),
             QStringLiteral("출력 폴더에 쓸 수 없습니다: %1 — 다른 출력 폴더를 고르세요").arg(disk.path()));
    QTest::qWait(50);
    QVERIFY(provider().tasks().isEmpty());
}

// A file that is no media fails alone; its card says why in the user's words and, on hover, in
// full with ffprobe's own text.
void TestConvertPage::failedRowSaysWhy()
{
    openWindow();
    const QString notes = _media->filePath(QStringLiteral("notes.mp4"));
    TestSupport::writeFile(notes, "shopping list\n");
    FileListProvider &files = _context->provider<FileListProvider>();
    await(files.addFiles({notes}));
    QTRY_COMPARE_WITH_TIMEOUT(files.loadingCount(), 0, kLong);
    page()->startConversion();
    QTRY_COMPARE_WITH_TIMEOUT(provider().tasks().size(), 1, kLong);
    QCOMPARE(provider().tasks().first()->status(), TaskStatus::failed);
    QCOMPARE(page()->errorText(), QString());

    auto *list = find<TaskListProgress>("taskListProgress");
    QListView *view = list->listView();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = view->model()->index(0, 0);
    QCOMPARE(list->itemDelegate()->statusLine(index), QStringLiteral("미디어 파일이 아닙니다"));

    QToolTip::showText(view->mapToGlobal(QPoint()), QStringLiteral("-"), view);
    const QRect rect = view->visualRect(index);
    const QPoint where(rect.left() + rect.width() / 3, rect.center().y());
    QHelpEvent help(QEvent::ToolTip, where, view->viewport()->mapToGlobal(where));
    QCoreApplication::sendEvent(view->viewport(), &help);
    const QString tip = TestSupport::shownToolTip(QToolTip::text());
    QVERIFY2(tip.startsWith(QStringLiteral("미디어 파일이 아닙니다: notes.mp4")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Invalid data found when processing input")), qPrintable(tip));
    QToolTip::hideText();
}

void TestConvertPage::cardTexts()
{
    ConvertTaskItem card;
    QCOMPARE(card.percentText(0.456), QStringLiteral("45.6%"));
    QCOMPARE(card.remainingText(std::chrono::seconds(42)), QStringLiteral("남은 시간: 42초"));
    QCOMPARE(card.remainingText(std::chrono::seconds(65)), QStringLiteral("남은 시간: 1분 5초"));
    QCOMPARE(card.remainingText(std::chrono::seconds(3725)), QStringLiteral("남은 시간: 1시간 2분"));
}

void TestConvertPage::formatControlFollowsOnlyItsContainers_data()
{
    QTest::addColumn<ContainerFormat>("first");
    QTest::addColumn<ContainerFormat>("next");
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<int>("nextIndex");

    const QStringList video{QStringLiteral("MP4"), QStringLiteral("MKV"), QStringLiteral("WebM"),
                            QStringLiteral("MOV")};
    QTest::newRow("mov then webm") << ContainerFormat::mov << ContainerFormat::webm << video << 2;
    QTest::newRow("mp3 then flac") << ContainerFormat::mp3 << ContainerFormat::flac
                                   << video + QStringList{QStringLiteral("FLAC")} << 4;
    QTest::newRow("flac then mkv") << ContainerFormat::flac << ContainerFormat::mkv << video << 1;
    QTest::newRow("mp4 then m4a") << ContainerFormat::mp4 << ContainerFormat::m4a
                                  << video + QStringList{QStringLiteral("M4A")} << 4;
    QTest::newRow("same container") << ContainerFormat::mkv << ContainerFormat::mkv << video << 1;
}

// The control follows what it is given, the container outside its four as a fifth segment, and
// reports only a user's choice.
void TestConvertPage::formatControlFollowsOnlyItsContainers()
{
    QFETCH(ContainerFormat, first);
    QFETCH(ContainerFormat, next);
    QFETCH(QStringList, segments);
    QFETCH(int, nextIndex);

    FormatSegmentedControl control;
    QSignalSpy chosen(&control, &FormatSegmentedControl::containerChosen);
    control.setContainer(first);
    QCOMPARE(control.containerAt(control.currentIndex()), first);
    control.setContainer(next);
    QStringList texts;
    for (int i = 0; i < control.count(); ++i)
        texts << control.segmentText(i);
    QCOMPARE(texts, segments);
    QCOMPARE(control.currentIndex(), nextIndex);
    QCOMPARE(control.containerAt(nextIndex), next);
    QTest::qWait(20);
    QCOMPARE(chosen.count(), 0);
}

void TestConvertPage::clickSegment(SegmentedControl *control, const QString &text)
{
    for (int i = 0; i < control->count(); ++i) {
        if (control->segmentText(i) != text)
            continue;
        const int width = control->width() / control->count();
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(width * i + width / 2, control->height() / 2));
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no segment %1 in %2").arg(text, control->objectName())));
}

void TestConvertPage::clickChip(ChipGroup *group, const QString &text)
{
    for (Chip *chip : group->chips()) {
        if (chip->text() == text)
            return QTest::mouseClick(chip, Qt::LeftButton);
    }
    QFAIL(qPrintable(QStringLiteral("no chip %1 in %2").arg(text, group->objectName())));
}

void TestConvertPage::checkShownIsWritten()
{
    const ConvertSettings settings = provider().settings();
    auto *format = find<FormatSegmentedControl>("outputFormatControl");
    const QString shown = format->segmentText(format->currentIndex());
    const QString written =
        QFileInfo(ConvertService::outputFileName(QStringLiteral("/media/clip.mov"), settings)).suffix();
    QCOMPARE(written, shown.toLower());
    const bool audioOnly = isAudioOnly(settings.outputFormat);
    QCOMPARE(settings.videoSettings.has_value(), !audioOnly);
    QCOMPARE(find<VideoSettingsPanel>("videoSettingsPanel")->isVisible(), !audioOnly);
    QCOMPARE(find<QLabel>("videoAudioOnlyNote")->isVisible(), audioOnly);
    if (audioOnly) {
        QVERIFY(!settings.audioSettings.copyStream);
        QCOMPARE(audioContainerOf(settings.audioSettings.codec), std::optional(settings.outputFormat));
    }
    // The highlighted preset chip is the preset in force.
    const QVariant highlighted = find<ChipGroup>("quickPresets")->currentValue();
    const std::optional<ConvertPreset> preset = provider().selectedPreset();
    QCOMPARE(highlighted, preset ? QVariant(int(*preset)) : QVariant());
    if (preset)
        QCOMPARE(settings, toSettings(*preset));
}

bool TestConvertPage::takeStep(const QString &step)
{
    const QString kind = step.section(QLatin1Char(':'), 0, 0);
    const QString label = step.section(QLatin1Char(':'), 1);
    QWidget *target = nullptr;
    if (kind == QLatin1String("preset"))
        target = find<ChipGroup>("quickPresets");
    else if (kind == QLatin1String("format"))
        target = find<FormatSegmentedControl>("outputFormatControl");
    else if (kind == QLatin1String("video"))
        target = find<SegmentedControl>("videoCodec");
    else if (kind == QLatin1String("audio"))
        target = find<ChipGroup>("audioCodec");
    // What is not on screen cannot be clicked (the video panel while the output is sound only,
    // the audio codecs while the audio is copied).
    if (!target || !target->isVisible())
        return false;
    if (auto *chips = qobject_cast<ChipGroup *>(target))
        clickChip(chips, label);
    else
        clickSegment(static_cast<SegmentedControl *>(target), label);
    // Whatever the step set off on later turns has happened too.
    QTest::qWait(1);
    checkShownIsWritten();
    if (QTest::currentTestFailed())
        qWarning("after step %s", qPrintable(step));
    return true;
}

void TestConvertPage::whatIsShownIsWhatIsWritten_data()
{
    // Steps: "preset:{chip}", "format:{segment}", "video:{codec segment}", "audio:{codec chip}".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<ContainerFormat>("container");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<std::optional<VideoCodec>>("video");
    QTest::addColumn<AudioCodec>("audio");

    using V = std::optional<VideoCodec>;
    QTest::newRow("mp3 preset shows MP3")
        << QStringList{"preset:MP3 추출"} << ContainerFormat::mp3 << "MP3 추출" << V() << AudioCodec::mp3;
    QTest::newRow("lossless keeps its highlight on MKV") << QStringList{"preset:무손실 복사"} << ContainerFormat::mkv
                                                         << "무손실 복사" << V(VideoCodec::h264) << AudioCodec::aac;
    QTest::newRow("flac preset after lossless") << QStringList{"preset:무손실 복사", "preset:FLAC 추출"}
                                                << ContainerFormat::flac << "FLAC 추출" << V() << AudioCodec::flac;
    QTest::newRow("mp3 then a video container brings the user's video back")
        << QStringList{"video:H.265", "preset:MP3 추출", "format:WebM"} << ContainerFormat::webm << ""
        << V(VideoCodec::h265) << AudioCodec::aac;
    QTest::newRow("youtube, flac, mov: youtube's video and audio")
        << QStringList{"preset:YouTube", "preset:FLAC 추출", "format:MOV"} << ContainerFormat::mov << ""
        << V(VideoCodec::h265) << AudioCodec::aac;
    QTest::newRow("mp3, AAC gives M4A") << QStringList{"preset:MP3 추출", "audio:AAC"} << ContainerFormat::m4a << ""
                                        << V() << AudioCodec::aac;
    QTest::newRow("mp3, Opus gives OGG") << QStringList{"preset:MP3 추출", "audio:Opus"} << ContainerFormat::ogg << ""
                                         << V() << AudioCodec::opus;
    QTest::newRow("flac, WAV, MP3 chips follow") << QStringList{"preset:FLAC 추출", "audio:WAV", "audio:MP3"}
                                                 << ContainerFormat::mp3 << "" << V() << AudioCodec::mp3;
    QTest::newRow("mp3, AAC, then MKV") << QStringList{"preset:MP3 추출", "audio:AAC", "format:MKV"}
                                        << ContainerFormat::mkv << "" << V(VideoCodec::h264) << AudioCodec::aac;
    QTest::newRow("audio chip in a video container keeps it")
        << QStringList{"format:MOV", "audio:MP3", "video:VP9"} << ContainerFormat::mov << "" << V(VideoCodec::vp9)
        << AudioCodec::mp3;
    QTest::newRow("a preset after choices")
        << QStringList{"format:MKV", "audio:Opus", "preset:메신저"} << ContainerFormat::mp4 << "메신저"
        << V(VideoCodec::h264) << AudioCodec::aac;
}

// Any sequence of presets and choices, clicked on the real screen: after each step the row shows
// the container a task would be written to.
void TestConvertPage::whatIsShownIsWhatIsWritten()
{
    QFETCH(QStringList, steps);
    QFETCH(ContainerFormat, container);
    QFETCH(QString, preset);
    QFETCH(std::optional<VideoCodec>, video);
    QFETCH(AudioCodec, audio);

    openWindow();
    checkShownIsWritten();
    for (const QString &step : steps) {
        QVERIFY2(takeStep(step), qPrintable(QStringLiteral("cannot take ") + step));
        if (QTest::currentTestFailed())
            return;
    }
    const ConvertSettings settings = provider().settings();
    QCOMPARE(settings.outputFormat, container);
    QCOMPARE(provider().selectedPreset() ? displayName(*provider().selectedPreset()) : QString(), preset);
    QCOMPARE(settings.videoSettings ? std::optional(settings.videoSettings->codec) : std::nullopt, video);
    QCOMPARE(settings.audioSettings.codec, audio);
}

// Every choice after every other, on one screen: the row never shows another container than the
// one written, and the rest of the rule holds after each click.
void TestConvertPage::everyPairOfChoicesKeepsTheRule()
{
    QStringList choices;
    for (ConvertPreset preset : enumValues<ConvertPreset>())
        choices << QStringLiteral("preset:") + displayName(preset);
    for (const char *step : {"format:MP4", "format:MKV", "format:WebM", "format:MOV", "audio:AAC", "audio:MP3",
                             "audio:Opus", "audio:FLAC", "audio:WAV", "video:H.264", "video:H.265"})
        choices << QString::fromLatin1(step);
    openWindow();
    int taken = 0;
    for (const QString &first : choices) {
        for (const QString &second : choices) {
            taken += int(takeStep(first)) + int(takeStep(second));
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("%1 then %2").arg(first, second)));
        }
    }
    // Most steps were on screen to be taken.
    QVERIFY(taken > choices.size() * choices.size());
}

// Files in, "N개 변환" reached with Tab and pressed with Enter, then the finished cards: Enter opens
// the output, the menu key lists the card's buttons, Delete removes the card.
void TestConvertPage::conversionByKeyboardAlone()
{
    openWindow();
    _window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    addClips({QStringLiteral("a.mp4"), QStringLiteral("b.mp4")});
    auto *start = find<ToolBarButton>("convertToolStart");
    QTRY_COMPARE(start->text(), QStringLiteral("2개 변환"));
    QVERIFY(start->toolTip().contains(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText)));

    _window->sidebar()->setFocus();
    int presses = 0;
    while (QApplication::focusWidget() != start && presses < 200) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ++presses;
    }
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(provider().tasks().size(), 2, kLong);
    QCOMPARE(page()->rightPanelIndex(), int(ConvertPage::progressPanel));
    QTRY_VERIFY_WITH_TIMEOUT(provider().allFinished(), kLong);
    QCOMPARE(statusesOf(provider().tasks()), (QStringList{QStringLiteral("completed"), QStringLiteral("completed")}));

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    auto *list = find<TaskListProgress>("taskListProgress");
    QListView *view = list->listView();
    view->setFocus(Qt::TabFocusReason);
    QVERIFY(view->currentIndex().isValid());
    const QModelIndex first = view->currentIndex();
    // A screen reader hears the painted card's name and state.
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(view)->child(first.row());
    QVERIFY(row);
    QCOMPARE(row->text(QAccessible::Name), first.data(TaskListModel::FileNameRole).toString());
    QVERIFY2(row->text(QAccessible::Description).startsWith(QStringLiteral("완료")), qPrintable(row->text(QAccessible::Description)));

    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().toLocalFile(), provider().tasks().first()->outputPath());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QTest::keyClick(view, Qt::Key_Menu);
    auto *menu = view->findChild<QMenu *>(QStringLiteral("rowActions"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("제거"), QStringLiteral("폴더에서 보기"), QStringLiteral("열기")}));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());

    const QString removed = first.data(TaskListModel::IdRole).toString();
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(provider().tasks().size(), 1);
    QVERIFY(!provider().task(removed));
    // Focus stays on the list, on a row, so the next Delete acts too.
    QTRY_COMPARE(QApplication::focusWidget(), view);
    QVERIFY(view->currentIndex().isValid());
}

// The wheel over the CRF slider scrolls the settings column unless the slider has focus.
void TestConvertPage::wheelOverAnUnfocusedControlScrollsThePage()
{
    openWindow();
    _window->resize(_window->minimumSize());
    QTRY_COMPARE(_window->size(), _window->minimumSize());
    auto *scroll = find<QScrollArea>("convertSettingsScroll");
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    auto *slider = find<QSlider>("crfSlider");
    scroll->ensureWidgetVisible(slider);
    scroll->setFocus();
    QVERIFY(!slider->hasFocus());
    QCOMPARE(slider->focusPolicy(), Qt::StrongFocus);
    const int crf = provider().settings().videoSettings->crf;
    const int scrolled = scroll->verticalScrollBar()->value();
    // As the window system delivers it.
    const auto turn = [](QWidget *widget, int delta) {
        const QPointF at = QRectF(widget->rect()).center();
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(widget, &wheel);
    };
    // Towards the end the page can still go.
    turn(slider, scrolled > scroll->verticalScrollBar()->minimum() ? 120 : -120);
    QCOMPARE(slider->value(), crf);
    QCOMPARE(provider().settings().videoSettings->crf, crf);
    QVERIFY2(scroll->verticalScrollBar()->value() != scrolled, "the page did not scroll");
    // A combo box passed over keeps its choice too.
    for (QComboBox *combo : _window->findChildren<QComboBox *>()) {
        if (!combo->isVisible() || combo->count() < 2)
            continue;
        const int index = combo->currentIndex();
        turn(combo, index == 0 ? -120 : 120);
        QCOMPARE(combo->currentIndex(), index);
    }

    // Focused, it takes the wheel.
    slider->setFocus();
    turn(slider, 120);
    QVERIFY(slider->value() != crf);
}

// The file panel's edge moves, and the next window (the next run) opens it as wide.
void TestConvertPage::filePanelWidthIsRemembered()
{
    openWindow();
    auto *panel = find<QWidget>("convertFilePanel");
    // Wider than the old 280 px by default: the names have room.
    QVERIFY2(panel->width() > 300, qPrintable(QString::number(panel->width())));
    page()->setFilePanelWidth(420);
    QTRY_COMPARE(panel->width(), 420);
    // A wider window widens the settings, not the file list, until the settings column has its
    // full width; the file list takes what is left beyond.
    auto *right = find<QWidget>("convertRightPanels");
    const int rightBefore = right->width();
    _window->resize(_window->width() + 50, _window->height());
    QTRY_COMPARE(right->width(), rightBefore + 50);
    QCOMPARE(panel->width(), 420);
    _window->resize(_window->width() + 800, _window->height());
    QTRY_VERIFY2(panel->width() > 420 + 400, qPrintable(QString::number(panel->width())));
    QVERIFY2(right->width() < rightBefore + 400, qPrintable(QString::number(right->width())));
    _window->resize(_window->width() - 850, _window->height());
    QTRY_COMPARE(panel->width(), 420);
    _window.reset();
    openWindow();
    QTRY_COMPARE(find<QWidget>("convertFilePanel")->width(), 420);
    QVERIFY(find<QSplitter>("convertSplitter"));
}

QTEST_MAIN(TestConvertPage)
#include "tst_ConvertPage.moc"
