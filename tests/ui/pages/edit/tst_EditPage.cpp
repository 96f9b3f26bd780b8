/*
 * A Qt Test suite that drives the Edit screen offscreen, checking what each panel shows, what it
 * stores in the provider, and what files the real edits leave behind. Before every test, init
 * builds a fresh test home, a build-only app context, a fake native file-dialog channel and a
 * shown 900×700 page, and cleanup takes them down again. Each test acts through the widgets
 * (clicks, typed keys, drop-zone signals) or straight on the EditProvider, then compares provider
 * state with what the widgets display. Clips are made with TestMedia and edits run through real
 * ffmpeg, so waits use long timeouts.
 */
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/platform/MethodChannel.h"
#include "core/platform/NativeFileDialog.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "models/EditTask.h"
#include "pages/edit/EditFileCard.h"
#include "pages/edit/EditMergePanel.h"
#include "pages/edit/EditPage.h"
#include "pages/edit/EditResizePanel.h"
#include "pages/edit/EditRunStatus.h"
#include "pages/edit/EditSpeedPanel.h"
#include "pages/edit/EditTransformPanel.h"
#include "pages/edit/EditTrimPanel.h"
#include "pages/edit/TimeInput.h"
#include "providers/EditProvider.h"
#include "services/EditService.h"
#include "services/SettingsStore.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "widgets/common/Chip.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/FileDropZone.h"
#include "widgets/common/SegmentedControl.h"
#include "widgets/common/ToolBarButton.h"
#include "widgets/common/UnitLineEdit.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QMenu>
#include <QtTest>

using namespace std::chrono_literals;
using TestSupport::await;

// Stands in for the desktop: records what "폴더에서 보기" asked it to open.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL handed to open, in order. The test object outlives each test function, so init
    // empties this list before each test.
    QList<QUrl> opened;
public slots:
    // QDesktopServices::setUrlHandler calls this by name through the meta-object system, so it has
    // to stay a slot with this exact signature.
    void open(const QUrl &url) { opened << url; }
};

// The Edit screen offscreen over the real state holder and edit service, with the real ffmpeg.
class TestEditPage : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before every test function and cleanup after it, so each test starts with
    // a new home, context, channel and page.
    void init();
    void cleanup();

    void noFileViewLeadsToTheEditor();
    void newFileResetsTheTrimTimes();
    void timeFields_data();
    void timeFields();
    void losslessTrimNamesItsKeyFrame();
    void keyFrameLines_data();
    void keyFrameLines();
    void resizeFieldsTakeOnlyNumbers();
    void speedIsClampedAndFollowsChips();
    void mergeListKeepsOrderWithoutDuplicates_data();
    void mergeListKeepsOrderWithoutDuplicates();
    void mergeListTakesOnlyMedia();
    void mergeOfDifferentFormatsIsAnnounced();
    void openFileUsesTheNativeDialog();
    void eachPanelRunsItsOperation_data();
    void eachPanelRunsItsOperation();
    void outputsFollowTheDefaultOutputFolder_data();
    void outputsFollowTheDefaultOutputFolder();
    void failedEditShowsTheReason();
    void stopCancelsTheRunningEdit();
    void fileCardShowsLengthAndSize_data();
    void fileCardShowsLengthAndSize();
    void trimTimesAreCheckedAgainstTheClip_data();
    void trimTimesAreCheckedAgainstTheClip();
    void resizeSizesAreChecked_data();
    void resizeSizesAreChecked();
    void oddSizeIsMadeEvenForTheRun();
    void fileThatIsNoMediaKeepsTheOpenFile();
    void exportNamesItsOperation_data();
    void exportNamesItsOperation();
    void exportAsksWhichOfTwoChosenEdits();
    void mergeIsReachableWithoutAFile();

private:
    // Writes a test clip of `seconds` length under the test home's media folder, creating the
    // folder first, and returns its full path.
    QString makeClip(const QString &name, double seconds = 1.0);
    // Makes `path` the holder's current file directly, without the probe that opening runs.
    void showFile(const QString &path);
    // Opens `path` the user's way (the drop zone) and waits until the probe has answered.
    void openFile(const QString &path);
    // Types `text` over the whole of `field`.
    static void retype(QLineEdit *field, const QString &text);
    // Looks the push button up by object name among all of the page's descendants; returns null
    // when no child has that name.
    QPushButton *button(const char *name) const;
    // Waits until the last edit has ended.
    void waitForTheEdit();

    // Created first in init and released last in cleanup, so the app context and every clip made
    // under its path fall inside it.
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<AppContext> _context;
    std::unique_ptr<MethodChannel> _channel;
    std::unique_ptr<NativeFileDialog> _dialog;
    std::unique_ptr<EditPage> _page;
    // Points into the context's provider set; it is not owned here and stops being valid once
    // _context is reset.
    EditProvider *_provider = nullptr;
    // What the fake dialog channel answers with. While it is empty, the handler replies with a
    // null QVariant instead of a list.
    QStringList _dialogAnswer;
    // A plain member, so the same recorder serves every test; init clears what earlier tests
    // recorded.
    DesktopRecorder _desktop;
};

void TestEditPage::init()
{
    // The test home is made before startup runs, so the context is built with the test home
    // already in place.
    _home = std::make_unique<TestHome>();
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    _channel = std::make_unique<MethodChannel>(QString::fromLatin1(NativeFileDialog::kChannelName));
    // Every call on the dialog channel is answered at once with the current _dialogAnswer,
    // whatever the method, so a test sets the answer before clicking whatever opens the dialog.
    _channel->setMethodCallHandler([this](const MethodCall &, const MethodReply &reply) {
        reply.success(_dialogAnswer.isEmpty() ? QVariant() : QVariant(_dialogAnswer));
    });
    _dialog = std::make_unique<NativeFileDialog>(*_channel);
    _provider = &_context->provider<EditProvider>();
    _page = std::make_unique<EditPage>(*_provider, _dialog.get());
    // A fixed size keeps the computed click points on the panel selector and the measured button
    // positions the same from run to run.
    _page->resize(900, 700);
    _page->show();
    // Later clicks and visibility checks need a mapped window; a failed wait ends init here.
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
    // Routes file URLs to the recorder's open slot, so the reveal button's folder request is
    // recorded instead of reaching the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &_desktop, "open");
    _desktop.opened.clear();
}

void TestEditPage::cleanup()
{
    // The handler points at _desktop, so it is removed first and no later test hands it a URL by
    // accident.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The page was built over the provider and the dialog, so it goes before the context and the
    // dialog. The dialog was built over the channel, so it goes before the channel.
    _page.reset();
    _context.reset();
    _dialog.reset();
    _channel.reset();
    _home.reset();
}

QString TestEditPage::makeClip(const QString &name, double seconds)
{
    const QString path = _home->path() + QStringLiteral("/media/") + name;
    // TestMedia::make is given a path inside a folder that may not exist yet, so the folder is
    // created first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    TestMedia::make(path, TestMedia::Clip{.seconds = seconds});
    return path;
}

void TestEditPage::showFile(const QString &path)
{
    // No drop-zone signal and no probe wait here: tests using this may name files that do not
    // exist, such as "/films/a.mp4", and get the page's file view without ffmpeg being involved.
    _provider->setCurrentFile(path);
}

void TestEditPage::openFile(const QString &path)
{
    // Remembered so a refused open can be told from an accepted one: a refusal must leave exactly
    // this file in place.
    const std::optional<QString> before = _provider->currentFile();
    emit _page->dropZone()->filesChosen(QStringList() << path);
    // The probe runs in the background; waiting up to 30 s for isOpening to drop covers a slow
    // ffmpeg start.
    QTRY_VERIFY_WITH_TIMEOUT(!_provider->isOpening(), 30000);
    // Two outcomes are accepted. Either the path became current and its media facts are known, or
    // the current file is unchanged and a refusal was recorded. For example, opening a text file
    // while clip.mp4 is open must keep clip.mp4 and set openRefusal.
    QVERIFY(_provider->currentFile() == std::optional<QString>(path)
                ? _provider->currentMedia().has_value()
                : _provider->currentFile() == before && _provider->openRefusal());
}

void TestEditPage::retype(QLineEdit *field, const QString &text)
{
    // keyClicks sends keys to the given widget, but focus-dependent handling needs the field
    // focused first. selectAll makes the typed text replace the old value instead of adding to it.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

QPushButton *TestEditPage::button(const char *name) const
{
    return _page->findChild<QPushButton *>(QString::fromLatin1(name));
}

void TestEditPage::waitForTheEdit()
{
    // First wait for an outcome to exist, a task or a refusal. Checking isRunning right after a
    // click could pass before the edit had even started.
    QTRY_VERIFY_WITH_TIMEOUT(_provider->lastTask() || _provider->lastRefusal(), 60000);
    // The second wait allows up to two minutes for the ffmpeg run itself. A failure inside this
    // helper only returns from the helper, so callers check currentTestFailed afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(!_provider->isRunning(), 120000);
}

void TestEditPage::noFileViewLeadsToTheEditor()
{
    QVERIFY(_page->showsNoFileView());
    // The drop zone of the no-file view is expected at a fixed 400×200 within the 900×700 page.
    QCOMPARE(_page->dropZone()->size(), QSize(400, 200));
    const QString clip = makeClip(QStringLiteral("holiday.mp4"));
    openFile(clip);
    QVERIFY(!_page->showsNoFileView());
    QCOMPARE(_page->fileCard()->fileName(), QStringLiteral("holiday.mp4"));

    // Every panel is reachable from the segmented row; the merge panel has no file card.
    SegmentedControl *selector = _page->panelSelector();
    // Five segments of equal width: x = width·(2i+1)/10 hits the middle of segment i. For example,
    // with a 500-pixel selector, i = 2 clicks at 250.
    QCOMPARE(selector->count(), 5);
    for (int i = 0; i < selector->count(); ++i) {
        QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(selector->width() * (2 * i + 1) / 10, selector->height() / 2));
        QCOMPARE(_page->panelIndex(), i);
        // Only the merge panel hides the file card, since a merge works on its own list rather
        // than the open file.
        QCOMPARE(_page->fileCard()->isVisible(), i != EditPage::mergePanel);
    }

    _page->setPanelIndex(EditPage::trimPanel);
    // Changing the file goes back to the no-file view and clears the current file in the provider,
    // not just on screen.
    QTest::mouseClick(button("editChangeFile"), Qt::LeftButton);
    QVERIFY(_page->showsNoFileView());
    QVERIFY(!_provider->currentFile());
}

void TestEditPage::newFileResetsTheTrimTimes()
{
    showFile(QStringLiteral("/films/a.mp4"));
    QPushButton *run = _page->trimPanelWidget()->runButton();
    // With no end time typed the trim cannot run, so the button starts disabled.
    QVERIFY(!run->isEnabled());
    QLineEdit *endSeconds = _page->trimPanelWidget()->endInput()->field(2);
    endSeconds->setFocus();
    // Field 2 is the seconds field of the end time. Typing "5" into its empty start gives an end
    // of exactly 5 s, which is enough to enable the run.
    QTest::keyClicks(endSeconds, QStringLiteral("5"));
    QCOMPARE(_provider->trimEnd(), std::chrono::microseconds(5s));
    QVERIFY(run->isEnabled());

    QTest::mouseClick(button("editChangeFile"), Qt::LeftButton);
    // A new file must not inherit the previous file's range: both times go back to zero and the
    // seconds field shows "00" again.
    showFile(QStringLiteral("/films/b.mp4"));
    QCOMPARE(_provider->trimStart(), std::chrono::microseconds(0));
    QCOMPARE(_provider->trimEnd(), std::chrono::microseconds(0));
    QVERIFY(!run->isEnabled());
    QCOMPARE(_page->trimPanelWidget()->endInput()->field(2)->text(), QStringLiteral("00"));
}

void TestEditPage::timeFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expectedMs");

    // The end time starts at 0:02:03.5; a change keeps whole seconds only.
    QTest::newRow("90 seconds is 1 min 30 s") << 2 << "90" << (2 * 60 + 90) * 1000;
    // Minutes set to 10 keeps the 3 seconds: 10·60 + 3 = 603 s, again without the half second.
    QTest::newRow("minutes replace only minutes") << 1 << "10" << (10 * 60 + 3) * 1000;
    QTest::newRow("hours") << 0 << "1" << (3600 + 2 * 60 + 3) * 1000;
    // Typed after the field's own text ("03" becomes "03a"): what does not read as a number
    // changes nothing.
    QTest::newRow("03a changes nothing") << 2 << "+a" << (2 * 60 + 3) * 1000 + 500;
    QTest::newRow("02x changes nothing") << 1 << "+x" << (2 * 60 + 3) * 1000 + 500;
}

void TestEditPage::timeFields()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, expectedMs);
    showFile(QStringLiteral("/films/a.mp4"));
    // A known end time with a fractional part, so the rows can show that typing drops the half
    // second while an ignored keystroke keeps it.
    _provider->setTrimEnd(2min + 3s + 500ms);
    QLineEdit *edit = _page->trimPanelWidget()->endInput()->field(field);
    edit->setFocus();
    // The "+" marker in the data picks cursor-at-end typing. The marker is stripped before the
    // keys are sent.
    if (typed.startsWith(QLatin1Char('+'))) {
        edit->end(false);
        typed.remove(0, 1);
    } else {
        edit->selectAll();
    }
    QTest::keyClicks(edit, typed);
    // The provider stores microseconds, so the expected milliseconds are converted before
    // comparing.
    QCOMPARE(_provider->trimEnd(), std::chrono::microseconds(std::chrono::milliseconds(expectedMs)));
}

void TestEditPage::losslessTrimNamesItsKeyFrame()
{
    // One key frame at the start: a lossless cut from 2 s really begins at 0.
    const QString clip = makeClip(QStringLiteral("gop.mp4"), 3.0);
    // showFile skips the open probe, so the media facts come in later on their own; hence the wait
    // below.
    showFile(clip);
    // The file card's facts arrive on their own and add a line above the panel: wait for them,
    // or the run button's place below is measured before the page has settled.
    QTRY_VERIFY_WITH_TIMEOUT(_provider->currentMedia().has_value(), 30000);
    QLineEdit *startSeconds = _page->trimPanelWidget()->startInput()->field(2);
    startSeconds->setFocus();
    QTest::keyClicks(startSeconds, QStringLiteral("2"));
    // The key-frame lookup runs after the start time changes; the wait covers the probe that finds
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(_provider->trimStartKeyFrame(), 30000);
    // Expected at 0: the clip's only key frame before 2 s is at the start, so a lossless cut from
    // 2 s begins there.
    QCOMPARE(*_provider->trimStartKeyFrame(), std::chrono::microseconds(0));
    QVERIFY2(_page->trimPanelWidget()->keyFrameNote().contains(QStringLiteral("0.00초")),
             qPrintable(_page->trimPanelWidget()->keyFrameNote()));

    // A precise cut starts exactly where asked: no note, but its room stays, so the run button
    // does not move under the pointer; back to lossless, the note is there again.
    QPushButton *run = _page->trimPanelWidget()->runButton();
    // Pending layout events are processed before measuring, so the recorded position is that of
    // the settled page.
    QCoreApplication::processEvents();
    const QPoint before = run->mapTo(_page.get(), QPoint());
    _provider->setTrimMode(TrimMode::precise);
    QCoreApplication::processEvents();
    QVERIFY(_page->trimPanelWidget()->keyFrameNote().isEmpty());
    // In precise mode the note is empty but its room is kept, so the run button keeps its place on
    // the page.
    QCOMPARE(run->mapTo(_page.get(), QPoint()), before);
    _provider->setTrimMode(TrimMode::lossless);
    QCoreApplication::processEvents();
    QVERIFY(_page->trimPanelWidget()->keyFrameNote().contains(QStringLiteral("0.00초")));
    QCOMPARE(run->mapTo(_page.get(), QPoint()), before);
}

void TestEditPage::keyFrameLines_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<qint64>("startMs");
    // -1 stands for "no key frame found", so one int column can hold both outcomes.
    QTest::addColumn<qint64>("expectedMs"); // -1: none
    // Lines of "time,flags": a K in the flags marks a key frame. Key frames here are at 0, 2 and 4
    // s.
    const QString packets = QStringLiteral("0.000000,K__\n0.040000,___\n2.000000,K__\n2.040000,___\n4.000000,K_\n");
    // Start 3 s: the last key frame at or before it is at 2 s. A key frame exactly at the start
    // counts, as the next row checks.
    QTest::newRow("between key frames") << packets << qint64(3000) << qint64(2000);
    QTest::newRow("on a key frame") << packets << qint64(2000) << qint64(2000);
    // The only key frame (1.5 s) comes after the 1 s start, so nothing at or before the start
    // qualifies.
    QTest::newRow("before the first") << QStringLiteral("1.5,K__\n") << qint64(1000) << qint64(-1);
    QTest::newRow("no key frames") << QStringLiteral("0.1,___\n0.2,___\n") << qint64(500) << qint64(-1);
    // Unparsable times, lines without a comma and empty lines must all be skipped without error,
    // leaving nothing found.
    QTest::newRow("garbage") << QStringLiteral("N/A,K__\nnot a line\n\n") << qint64(500) << qint64(-1);
}

void TestEditPage::keyFrameLines()
{
    QFETCH(QString, lines);
    QFETCH(qint64, startMs);
    QFETCH(qint64, expectedMs);
    const auto found = FFprobeWrapper::lastKeyFrame(lines, std::chrono::milliseconds(startMs));
    // An empty result is mapped to -1 so both outcomes compare through one expected column.
    QCOMPARE(found ? qint64(std::chrono::duration_cast<std::chrono::milliseconds>(*found).count()) : qint64(-1), expectedMs);
}

void TestEditPage::resizeFieldsTakeOnlyNumbers()
{
    showFile(QStringLiteral("/films/a.mp4"));
    _page->setPanelIndex(EditPage::resizePanel);
    EditResizePanel *panel = _page->resizePanelWidget();
    // The run button's label carries the target size; before any typing it shows 1920×1080.
    QCOMPARE(panel->runButton()->text(), QStringLiteral("1920×1080로 변경"));
    panel->widthField()->setFocus();
    panel->widthField()->end(false);
    // Appending "a" makes "1920a". The provider must keep 1920 instead of taking a partial or zero
    // width.
    QTest::keyClicks(panel->widthField(), QStringLiteral("a")); // "1920a"
    QCOMPARE(_provider->targetWidth(), 1920);
    panel->widthField()->selectAll();
    QTest::keyClicks(panel->widthField(), QStringLiteral("1280"));
    panel->heightField()->setFocus();
    panel->heightField()->selectAll();
    QTest::keyClicks(panel->heightField(), QStringLiteral("720"));
    QCOMPARE(_provider->targetWidth(), 1280);
    QCOMPARE(_provider->targetHeight(), 720);
    // Typing a size that matches a preset checks that preset's chip, so chips follow the fields as
    // well as the other way round.
    QVERIFY(panel->presets()->chipFor(QSize(1280, 720))->isChecked());
    QCOMPARE(panel->runButton()->text(), QStringLiteral("1280×720로 변경"));

    QTest::mouseClick(panel->presets()->chipFor(QSize(640, 360)), Qt::LeftButton);
    QCOMPARE(_provider->targetWidth(), 640);
    // Picking a chip sets both dimensions, and the height field shows the new height.
    QCOMPARE(panel->heightField()->text(), QStringLiteral("360"));
}

void TestEditPage::speedIsClampedAndFollowsChips()
{
    _provider->setSpeedMultiplier(5.0);
    // Speeds outside 0.25–4 are clamped to the nearer bound: 5.0 becomes 4.0 and 0.1 becomes 0.25.
    QCOMPARE(_provider->speedMultiplier(), 4.0);
    _provider->setSpeedMultiplier(0.1);
    QCOMPARE(_provider->speedMultiplier(), 0.25);

    showFile(QStringLiteral("/films/a.mp4"));
    _page->setPanelIndex(EditPage::speedPanel);
    EditSpeedPanel *panel = _page->speedPanelWidget();
    QTest::mouseClick(panel->factors()->chips().at(4), Qt::LeftButton); // 1.5×
    QCOMPARE(_provider->speedMultiplier(), 1.5);
    QCOMPARE(panel->factorText(), QStringLiteral("1.50× 속도"));
    // Chip and slider stay in step in both directions: 1.5× sets the slider to 25, and slider 35
    // sets 2.0× and moves the checked chip from index 4 to 5.
    QCOMPARE(panel->slider()->value(), 25);
    panel->slider()->setValue(35);
    QCOMPARE(_provider->speedMultiplier(), 2.0);
    QVERIFY(panel->factors()->chips().at(5)->isChecked());
    QVERIFY(!panel->factors()->chips().at(4)->isChecked());
}

void TestEditPage::mergeListKeepsOrderWithoutDuplicates_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    // `to` is a gap position in the list before the move: moving "a" from 0 to 3 puts it after
    // "c", giving b, c, a.
    QTest::newRow("first to the end") << 0 << 3 << QStringList{"b", "c", "a"};
    QTest::newRow("last to the front") << 2 << 0 << QStringList{"c", "a", "b"};
    QTest::newRow("onto itself") << 1 << 1 << QStringList{"a", "b", "c"};
    // Gap 1 is right below item 0, so moving item 0 there leaves the order as it was, the same as
    // moving onto itself.
    QTest::newRow("just below itself") << 0 << 1 << QStringList{"a", "b", "c"};
}

void TestEditPage::mergeListKeepsOrderWithoutDuplicates()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    // Real clips: a listed file is probed, and one that is not media leaves the list.
    const QString folder = QFileInfo(makeClip(QStringLiteral("a.mp4"))).absolutePath() + QLatin1Char('/');
    makeClip(QStringLiteral("b.mp4"));
    makeClip(QStringLiteral("c.mp4"));
    const auto paths = [&folder](QStringList names) {
        for (QString &name : names)
            name = folder + name + QStringLiteral(".mp4");
        return names;
    };
    order = paths(order);
    showFile(QStringLiteral("/films/a.mp4"));
    _page->setPanelIndex(EditPage::mergePanel);
    EditMergePanel *panel = _page->mergePanelWidget();
    QVERIFY(panel->dropZone()->isVisible());
    // The second drop adds "b" and "a" again. Names already listed are skipped and only "c" is
    // added, in the order it came.
    emit panel->dropZone()->filesChosen(paths({"a", "b"}));
    emit panel->dropZone()->filesChosen(paths({"b", "c", "a"}));
    QCOMPARE(_provider->mergeFiles(), paths({"a", "b", "c"}));
    QCOMPARE(panel->list()->count(), 3);
    // The run button's label counts the files; three files give "3개 파일 병합".
    QCOMPARE(panel->runButton()->text(), QStringLiteral("3개 파일 병합"));

    _provider->reorderMergeFiles(from, to);
    QCOMPARE(_provider->mergeFiles(), order);
    // Each list row keeps its full path under Qt::UserRole, so the top row must match the first
    // path in the new order.
    QCOMPARE(panel->list()->item(0)->data(Qt::UserRole).toString(), order.first());

    // Removing down to one file disables the merge.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(panel->list()->itemWidget(panel->list()->item(0))->findChild<QAbstractButton *>("mergeRemove"),
                          Qt::LeftButton);
    // Clicking the top row's remove button twice leaves only the last file of the new order, and
    // one file is too few to merge.
    QCOMPARE(_provider->mergeFiles(), QStringList{order.last()});
    QVERIFY(!panel->runButton()->isEnabled());
}

void TestEditPage::mergeListTakesOnlyMedia()
{
    _page->setPanelIndex(EditPage::mergePanel);
    EditMergePanel *panel = _page->mergePanelWidget();
    const QString clip = makeClip(QStringLiteral("clip.mp4"), 8.0);
    const QString notes = _home->path() + QStringLiteral("/media/notes.mp4");
    // A text file with a media extension, so only the probe, not the name, can turn it away.
    TestSupport::writeFile(notes, "these are notes, not a film\n");
    const QString second = makeClip(QStringLiteral("second.mp4"));
    emit panel->dropZone()->filesChosen(QStringList{clip, notes, second});

    // The text file leaves the list, named under it; the merge of the other two can go on.
    QTRY_COMPARE_WITH_TIMEOUT(_provider->mergeFiles(), (QStringList{clip, second}), 30000);
    const auto *note = panel->findChild<QLabel *>("mergeCountNote");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("미디어 파일이 아닙니다: notes.mp4"));
    QVERIFY(panel->runButton()->isEnabled());

    // Each row tells the clip's length and picture once known.
    QTRY_VERIFY_WITH_TIMEOUT(_provider->mergeMedia(clip) && _provider->mergeMedia(second), 30000);
    // The facts line of a row appears only after that clip's probe; here the 8 s clip, first in
    // the list, at 160×120.
    QTRY_COMPARE(panel->list()->itemWidget(panel->list()->item(0))->findChild<QLabel *>("mergeRowFacts")->text(),
                 QStringLiteral("1번째 · 00:08 · 160×120"));

    // The next change of the list clears the remark.
    _provider->removeMergeFile(second);
    // A list change clears the remark about the rejected file right away; no polling is needed.
    QVERIFY(!note->text().contains(QStringLiteral("notes.mp4")));
}

void TestEditPage::mergeOfDifferentFormatsIsAnnounced()
{
    const QString first = makeClip(QStringLiteral("first.mp4"));
    const QString same = makeClip(QStringLiteral("same.mp4"));
    const QString larger = _home->path() + QStringLiteral("/media/larger.mp4");
    // A clip of a different frame size and without audio, so the merge list holds files whose
    // formats differ.
    TestMedia::make(larger, TestMedia::Clip{.width = 320, .height = 240, .audio = false});
    showFile(first);
    _page->setPanelIndex(EditPage::mergePanel);
    EditMergePanel *panel = _page->mergePanelWidget();

    _provider->addMergeFiles(QStringList{first, larger});
    // Whether the list needs re-encoding is only known once the files are probed, so the notice is
    // awaited, not checked at once.
    QTRY_VERIFY_WITH_TIMEOUT(panel->reencodeNotice()->isVisible(), 30000);
    QVERIFY(_provider->mergeReencodes());
    const auto *text = panel->reencodeNotice()->findChild<QLabel *>("mergeReencodeText");
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("형식이 다른 파일이 있어 다시 인코딩합니다"));
    // The notice text is shown as plain text, not rich text.
    QCOMPARE(text->textFormat(), Qt::PlainText);

    // Matching files again: the notice goes.
    _provider->removeMergeFile(larger);
    _provider->addMergeFiles(QStringList{same});
    // After the larger clip is swapped for a matching one, the re-encode flag must clear, and with
    // it the notice.
    QTRY_VERIFY_WITH_TIMEOUT(!_provider->mergeReencodes(), 30000);
    QVERIFY(!panel->reencodeNotice()->isVisible());

    // The notice stays while the slower merge runs, and the result has one frame size.
    _provider->addMergeFiles(QStringList{larger});
    QTRY_VERIFY_WITH_TIMEOUT(panel->reencodeNotice()->isVisible(), 30000);
    QTest::mouseClick(panel->runButton(), Qt::LeftButton);
    waitForTheEdit();
    const std::shared_ptr<EditTask> task = _provider->lastTask();
    QVERIFY(task);
    QCOMPARE(task->status(), EditTaskStatus::completed);
    // The notice is still shown once the run has finished, not only before it starts.
    QVERIFY(panel->reencodeNotice()->isVisible());
    QCOMPARE(
        QJsonDocument::fromJson(TestMedia::probeJson(task->outputPath())).object().value("streams").toArray().size(),
        2);
}

void TestEditPage::openFileUsesTheNativeDialog()
{
    const QList<QWidget *> buttons = _page->toolBarButtons();
    auto *open = qobject_cast<ToolBarButton *>(buttons.first());
    // The tool bar list holds the open button first; the second entry is expected to be null.
    QVERIFY(open && !buttons.at(1));
    // Export stays hidden until a file is open.
    QVERIFY(_page->exportButton()->isHidden());

    const QString one = makeClip(QStringLiteral("one.mkv"));
    const QString two = makeClip(QStringLiteral("two.mkv"));
    _dialogAnswer = QStringList{one, two};
    open->click();
    // The dialog answers with two files and the page opens the first one. The open probe runs
    // behind, hence the timed wait.
    QTRY_COMPARE_WITH_TIMEOUT(_provider->currentFile(), std::optional<QString>(one), 30000);
    QVERIFY(!_page->exportButton()->isHidden());

    // "파일 추가" of the merge panel appends what was chosen, skipping what is listed.
    _page->setPanelIndex(EditPage::mergePanel);
    _provider->addMergeFiles(QStringList{one});
    // The same dialog answer is used for the merge panel's add button. "one" is already listed, so
    // only "two" is appended.
    QTest::mouseClick(_page->findChild<QPushButton *>("mergeAdd"), Qt::LeftButton);
    QTRY_COMPARE(_provider->mergeFiles(), (QStringList{one, two}));

    // The tool bar widgets handed out by toolBarButtons are deleted here; the null entry is
    // skipped without harm.
    qDeleteAll(buttons);
}

void TestEditPage::eachPanelRunsItsOperation_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("runButton");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("trim, lossless") << int(EditPage::trimPanel) << "trimRun" << "_trimmed_";
    // "+precise" is a marker in the data, not part of an object name: it selects precise mode and
    // is cut off before the button is looked up.
    QTest::newRow("trim, precise") << int(EditPage::trimPanel) << "trimRun+precise" << "_trimmed_";
    QTest::newRow("rotate") << int(EditPage::transformPanel) << "rotateRun" << "_rotated_";
    QTest::newRow("flip") << int(EditPage::transformPanel) << "flipRun" << "_flipped_";
    QTest::newRow("resize") << int(EditPage::resizePanel) << "resizeRun" << "_resized_";
    QTest::newRow("speed") << int(EditPage::speedPanel) << "speedRun" << "_speed_";
    QTest::newRow("merge") << int(EditPage::mergePanel) << "mergeRun" << "_merged_";
    // The same speed edit, started from the tool bar's export button instead of the panel's own
    // run button.
    QTest::newRow("export from the tool bar") << int(EditPage::speedPanel) << "export" << "_speed_";
}

void TestEditPage::eachPanelRunsItsOperation()
{
    QFETCH(int, panel);
    QFETCH(QString, runButton);
    QFETCH(QString, suffix);
    const QList<QWidget *> toolBar = _page->toolBarButtons();
    const QString clip = makeClip(QStringLiteral("clip.mp4"), 2.0);
    showFile(clip);
    _page->setPanelIndex(panel);
    // Trims run on the first second of the 2 s clip, so the range is valid whatever mode is
    // chosen.
    if (panel == EditPage::trimPanel) {
        _provider->setTrimStart(0s);
        _provider->setTrimEnd(1s);
        if (runButton.endsWith(QStringLiteral("+precise")))
            _provider->setTrimMode(TrimMode::precise);
        runButton = QStringLiteral("trimRun");
    }
    if (panel == EditPage::resizePanel)
        _provider->setTargetResolution(320, 240);
    if (panel == EditPage::speedPanel)
        _provider->setSpeedMultiplier(2.0);
    if (panel == EditPage::mergePanel)
        _provider->addMergeFiles(QStringList{clip, makeClip(QStringLiteral("second.mp4"))});

    if (runButton == QStringLiteral("export"))
        _page->exportButton()->click();
    else
        QTest::mouseClick(button(runButton.toLatin1().constData()), Qt::LeftButton);

    waitForTheEdit();
    // A timeout inside waitForTheEdit only ends that helper, so the test stops here instead of
    // checking a task that never finished.
    if (QTest::currentTestFailed())
        return;
    const QString message = _page->runStatus()->message();
    const std::shared_ptr<EditTask> task = _provider->lastTask();
    QVERIFY(task);
    QCOMPARE(task->status(), EditTaskStatus::completed);
    const QFileInfo output(task->outputPath());
    // Each operation names its output after the source name plus its own suffix, such as
    // "clip_speed_…", in the source's folder.
    QVERIFY2(output.fileName().startsWith(QStringLiteral("clip") + suffix), qPrintable(output.fileName()));
    QCOMPARE(output.absolutePath(), QFileInfo(clip).absolutePath());
    QVERIFY(output.exists());
    // The status line names the finished output file after a fixed prefix.
    QCOMPARE(message, QStringLiteral("완료: ") + output.fileName());

    QPushButton *reveal = button("editRunReveal");
    QVERIFY(reveal->isVisible());
    QTest::mouseClick(reveal, Qt::LeftButton);
    // Reveal opens the output's folder: the recorder must have got exactly one file URL for the
    // source folder.
    QCOMPARE(_desktop.opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(clip).absolutePath())});
    qDeleteAll(toolBar);
}

void TestEditPage::outputsFollowTheDefaultOutputFolder_data()
{
    QTest::addColumn<int>("panel");
    QTest::newRow("speed") << int(EditPage::speedPanel);
    QTest::newRow("merge") << int(EditPage::mergePanel);
}

void TestEditPage::outputsFollowTheDefaultOutputFolder()
{
    QFETCH(int, panel);
    const QString clip = makeClip(QStringLiteral("clip.mp4"));
    const QString folder = _home->path() + QStringLiteral("/outputs");
    QVERIFY(QDir().mkpath(folder));
    showFile(clip);
    _page->setPanelIndex(panel);
    // Merging needs two files; the other panels work on the open clip.
    if (panel == EditPage::mergePanel)
        _provider->addMergeFiles(QStringList{clip, makeClip(QStringLiteral("second.mp4"))});

    // Set while the screen is open: the next edit follows it, and so does clearing it.
    for (const std::optional<QString> &chosen : {std::optional<QString>(folder), std::optional<QString>()}) {
        await(_context->settings->setDefaultOutputDirectory(chosen));
        _page->exportFile();
        waitForTheEdit();
        const std::shared_ptr<EditTask> task = _provider->lastTask();
        QVERIFY(task);
        QCOMPARE(task->status(), EditTaskStatus::completed);
        const QFileInfo output(task->outputPath());
        QVERIFY(output.exists());
        QCOMPARE(output.absolutePath(), chosen.value_or(QFileInfo(clip).absolutePath()));
        // The status message's tooltip must show the folder the output went to.
        QVERIFY(_page->runStatus()->findChild<QLabel *>("editRunMessage")->toolTip().contains(output.absolutePath()));
    }
}

void TestEditPage::failedEditShowsTheReason()
{
    const QString fake = _home->path() + QStringLiteral("/not-media.mp4");
    QFile file(fake);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is no film");
    file.close();
    // showFile is used so the text file becomes current without the open probe, which would turn
    // it away; the failure then comes from the edit itself.
    showFile(fake);
    _page->setPanelIndex(EditPage::transformPanel);
    QTest::mouseClick(button("rotateRun"), Qt::LeftButton);
    waitForTheEdit();
    // Same guard as in eachPanelRunsItsOperation: a timed-out wait must not go on to read a
    // missing task.
    if (QTest::currentTestFailed())
        return;
    const QString message = _page->runStatus()->message();
    QVERIFY2(message.startsWith(QStringLiteral("실패: ")), qPrintable(message));
    QCOMPARE(_provider->lastTask()->status(), EditTaskStatus::failed);
    // The message label carries a "role" property set to "error", which is what styles it as an
    // error.
    QCOMPARE(_page->findChild<QLabel *>("editRunMessage")->property("role").toString(), QStringLiteral("error"));
    QVERIFY(!button("editRunReveal")->isVisible());
    // Nothing was left behind.
    QVERIFY(!QFileInfo::exists(_provider->lastTask()->outputPath()));
}

void TestEditPage::stopCancelsTheRunningEdit()
{
    // A long, large clip slowed to 0.5× keeps ffmpeg busy long enough for the stop click to reach
    // a running edit.
    TestMedia::Clip big{.seconds = 60.0, .width = 1280, .height = 720};
    const QString clip = _home->path() + QStringLiteral("/long.mp4");
    TestMedia::make(clip, big);
    showFile(clip);
    _provider->setSpeedMultiplier(0.5);
    _page->setPanelIndex(EditPage::speedPanel);
    QTest::mouseClick(button("speedRun"), Qt::LeftButton);
    // The task exists once the run has started; waiting for it keeps the button checks below from
    // running before the start.
    QTRY_VERIFY(_provider->lastTask());
    // While it runs the operation's buttons are disabled.
    QVERIFY(!button("speedRun")->isEnabled());
    QPushButton *stop = button("editRunStop");
    QVERIFY(stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    waitForTheEdit();
    if (QTest::currentTestFailed())
        return;
    const QString message = _page->runStatus()->message();
    QCOMPARE(_provider->lastTask()->status(), EditTaskStatus::cancelled);
    QCOMPARE(message, QStringLiteral("취소됨"));
    // A cancelled run must leave no partial output, and the operation's button is enabled again.
    QVERIFY(!QFileInfo::exists(_provider->lastTask()->outputPath()));
    QVERIFY(button("speedRun")->isEnabled());
}

void TestEditPage::fileCardShowsLengthAndSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("facts");
    QTest::newRow("video") << "film.mp4" << true << "00:02 · 160×120";
    // For a clip without video, the facts show the length and a sound-only marker instead of a
    // frame size.
    QTest::newRow("sound only") << "song.m4a" << false << "00:02 · 오디오만";
}

void TestEditPage::fileCardShowsLengthAndSize()
{
    QFETCH(QString, name);
    QFETCH(bool, video);
    QFETCH(QString, facts);
    const QString path = _home->path() + QStringLiteral("/media/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    TestMedia::make(path, TestMedia::Clip{.seconds = 2.0, .video = video});
    openFile(path);
    QCOMPARE(_page->fileCard()->facts(), facts);
    // Facts are shown as plain text.
    QCOMPARE(_page->fileCard()->findChild<QLabel *>("editFileFacts")->textFormat(), Qt::PlainText);

    // Set without opening (the probe then runs behind): the facts follow once it has told.
    QTest::mouseClick(button("editChangeFile"), Qt::LeftButton);
    // This time the file is set without the open probe, so the card first lacks facts and must
    // fill them in once the probe in the background answers.
    showFile(path);
    QTRY_COMPARE_WITH_TIMEOUT(_page->fileCard()->facts(), facts, 30000);
}

void TestEditPage::trimTimesAreCheckedAgainstTheClip_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("runs");
    // The clip is 8 s long.
    QTest::newRow("nothing typed") << 0 << 0 << "종료 시간을 입력하세요" << false;
    QTest::newRow("end before start") << 5 << 3 << "종료 시간은 시작 시간보다 뒤여야 합니다" << false;
    // An end equal to the start is refused just like one before it: the range must have length.
    QTest::newRow("end at start") << 4 << 4 << "종료 시간은 시작 시간보다 뒤여야 합니다" << false;
    QTest::newRow("end past the clip") << 0 << 30 << "영상 길이(00:08)를 넘습니다" << false;
    QTest::newRow("one second past") << 2 << 9 << "영상 길이(00:08)를 넘습니다" << false;
    // An end exactly at the clip's length is allowed; only going past it, such as 9 s, is refused.
    QTest::newRow("end at the clip's end") << 2 << 8 << "" << true;
    QTest::newRow("inside") << 1 << 5 << "" << true;
}

void TestEditPage::trimTimesAreCheckedAgainstTheClip()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, note);
    QFETCH(bool, runs);
    const QList<QWidget *> toolBar = _page->toolBarButtons();
    openFile(makeClip(QStringLiteral("eight.mp4"), 8.0));
    EditTrimPanel *panel = _page->trimPanelWidget();
    // The end first: typed in this order a start after the end shows the refusal too.
    if (end)
        retype(panel->endInput()->field(2), QString::number(end));
    if (start)
        retype(panel->startInput()->field(2), QString::number(start));

    QCOMPARE(panel->rangeNote(), note);
    QCOMPARE(panel->runButton()->isEnabled(), runs);
    QCOMPARE(_provider->canTrim(), runs);
    // The tool bar's button says the same as the panel.
    QCOMPARE(_page->exportButton()->isEnabled(), runs);
    // The export tooltip contains the panel's note; for runnable rows the note is empty, which any
    // tooltip contains.
    QVERIFY2(_page->exportButton()->toolTip().contains(note), qPrintable(_page->exportButton()->toolTip()));
    // A refused trim never reaches the service.
    _page->exportFile();
    QCOMPARE(_provider->isRunning(), runs);
    if (runs)
        waitForTheEdit();
    qDeleteAll(toolBar);
}

void TestEditPage::resizeSizesAreChecked_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("runText");
    QTest::addColumn<bool>("runs");
    // Both dimensions must lie in 16–8192 pixels; 15 fails while 16 and 8192 pass.
    const QString range = QStringLiteral("너비와 높이는 16–8192 픽셀이어야 합니다");
    const QString yuv420 = QStringLiteral("yuv420p");
    QTest::newRow("zero") << 0 << 720 << yuv420 << range << QStringLiteral("0×720로 변경") << false;
    QTest::newRow("negative") << 1280 << -5 << yuv420 << range << QStringLiteral("1280×-5로 변경") << false;
    QTest::newRow("huge") << 9000 << 720 << yuv420 << range << QStringLiteral("9000×720로 변경") << false;
    QTest::newRow("just too small") << 15 << 16 << yuv420 << range << QStringLiteral("15×16로 변경") << false;
    QTest::newRow("bounds") << 16 << 8192 << yuv420 << QString() << QStringLiteral("16×8192로 변경") << true;
    // With 4:2:0 pixels, odd sizes are rounded down to even: 1281×721 becomes 1280×720, and the
    // note and button show the evened size.
    QTest::newRow("odd, 4:2:0") << 1281 << 721 << yuv420 << QStringLiteral("짝수로 맞췄습니다: 1280×720")
                                << QStringLiteral("1280×720로 변경") << true;
    QTest::newRow("odd height only") << 1280 << 17 << yuv420 << QStringLiteral("짝수로 맞췄습니다: 1280×16")
                                     << QStringLiteral("1280×16로 변경") << true;
    // A 4:4:4 clip keeps odd sizes as typed, so neither a note nor a change appears.
    QTest::newRow("odd, 4:4:4 keeps it") << 1281 << 721 << QStringLiteral("yuv444p") << QString()
                                         << QStringLiteral("1281×721로 변경") << true;
}

void TestEditPage::resizeSizesAreChecked()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, pixelFormat);
    QFETCH(QString, note);
    QFETCH(QString, runText);
    QFETCH(bool, runs);
    const QList<QWidget *> toolBar = _page->toolBarButtons();
    // Named after the pixel format, so the clip made for the 4:2:0 and 4:4:4 rows each has its own
    // file.
    const QString clip = _home->path() + QStringLiteral("/media/") + pixelFormat + QStringLiteral(".mp4");
    QDir().mkpath(QFileInfo(clip).absolutePath());
    // The extra ffmpeg output arguments force the clip's pixel format, which the size check reads
    // from the probed media.
    TestMedia::make(clip, TestMedia::Clip{.audio = false, .extraOutputArgs = QStringList{"-pix_fmt", pixelFormat}});
    openFile(clip);
    _page->setPanelIndex(EditPage::resizePanel);
    EditResizePanel *panel = _page->resizePanelWidget();
    retype(panel->widthField(), QString::number(width));
    retype(panel->heightField(), QString::number(height));

    QCOMPARE(panel->sizeNote(), note);
    QCOMPARE(panel->runButton()->text(), runText);
    QCOMPARE(panel->runButton()->isEnabled(), runs);
    QCOMPARE(_page->exportButton()->isEnabled(), runs);
    QCOMPARE(_page->exportButton()->text(), QStringLiteral("크기 조정 내보내기"));
    // Refused sizes must not start anything from the tool bar either: no run and no task.
    if (!runs) {
        QVERIFY(_page->exportButton()->toolTip().contains(note));
        _page->exportFile();
        QVERIFY(!_provider->isRunning());
        QVERIFY(!_provider->lastTask());
    }
    qDeleteAll(toolBar);
}

void TestEditPage::oddSizeIsMadeEvenForTheRun()
{
    const QString clip = makeClip(QStringLiteral("clip.mp4"));
    openFile(clip);
    _page->setPanelIndex(EditPage::resizePanel);
    // Aspect ratio is turned off so typing the height does not rewrite the typed width.
    _provider->setMaintainAspectRatio(false);
    EditResizePanel *panel = _page->resizePanelWidget();
    retype(panel->widthField(), QStringLiteral("161"));
    retype(panel->heightField(), QStringLiteral("121"));
    // 161×121 on a 4:2:0 clip is evened down to 160×120.
    QCOMPARE(panel->sizeNote(), QStringLiteral("짝수로 맞췄습니다: 160×120"));
    QTest::mouseClick(panel->runButton(), Qt::LeftButton);
    waitForTheEdit();
    const std::shared_ptr<EditTask> task = _provider->lastTask();
    QVERIFY(task);
    QCOMPARE(task->status(), EditTaskStatus::completed);
    // Stream 0 of the probe JSON is read for its frame size; the output must really be 160×120,
    // not just labelled so.
    const QJsonObject stream = QJsonDocument::fromJson(TestMedia::probeJson(task->outputPath()))
                                   .object()
                                   .value("streams")
                                   .toArray()
                                   .at(0)
                                   .toObject();
    QCOMPARE(stream.value("width").toInt(), 160);
    QCOMPARE(stream.value("height").toInt(), 120);
}

void TestEditPage::fileThatIsNoMediaKeepsTheOpenFile()
{
    QLabel *refusal = _page->openStatusLabel();
    QCOMPARE(refusal->textFormat(), Qt::PlainText);
    // The name contains "<b>" so a rich-text label would swallow it as markup; with plain text it
    // must show literally.
    const QString text = _home->path() + QStringLiteral("/<b>notes.mp4");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is no film");
    file.close();

    // Before any file: the no-file view stays, and says why.
    emit _page->dropZone()->filesChosen(QStringList(text));
    QVERIFY(refusal->isVisible());
    // Right after the drop, before the probe answers, the label already shows a checking message.
    QCOMPARE(refusal->text(), QStringLiteral("파일을 확인하는 중..."));
    // openFile drops the same path again and waits for the refusal; the no-file view stays and
    // names the file.
    openFile(text);
    QVERIFY(!_provider->currentFile());
    QVERIFY(_page->showsNoFileView());
    QVERIFY(refusal->isVisible());
    QCOMPARE(refusal->text(), QStringLiteral("미디어 파일이 아닙니다: <b>notes.mp4"));

    // A good file clears the sentence; a bad one after it leaves it open.
    const QString clip = makeClip(QStringLiteral("clip.mp4"), 3.0);
    openFile(clip);
    QVERIFY(!refusal->isVisible());
    // A trim end set on the good clip: the later refused open must keep it, along with the file
    // and its card.
    _provider->setTrimEnd(2s);
    openFile(text);
    QCOMPARE(_provider->currentFile(), std::optional<QString>(clip));
    QCOMPARE(_provider->trimEnd(), std::chrono::microseconds(2s));
    QCOMPARE(_page->fileCard()->fileName(), QStringLiteral("clip.mp4"));
    QCOMPARE(_page->fileCard()->facts(), QStringLiteral("00:03 · 160×120"));
    QVERIFY(!_page->showsNoFileView());
    QVERIFY(refusal->isVisible());

    // A file that is gone is named as such.
    openFile(_home->path() + QStringLiteral("/gone.mp4"));
    QCOMPARE(refusal->text(), QStringLiteral("파일을 찾을 수 없습니다: gone.mp4"));
    QCOMPARE(_provider->currentFile(), std::optional<QString>(clip));
}

void TestEditPage::exportNamesItsOperation_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    const int cw90 = int(RotateAngle::cw90);
    const int horizontal = int(FlipDirection::horizontal);
    // The trim, resize, speed and merge rows set both rotation and flip, showing that only the
    // transform panel's label depends on them.
    QTest::newRow("trim") << int(EditPage::trimPanel) << cw90 << horizontal << "트리밍 내보내기";
    QTest::newRow("rotation chosen") << int(EditPage::transformPanel) << cw90 << int(FlipDirection::none) << "회전 내보내기";
    // With both a rotation and a flip chosen, the label ends in an ellipsis because export then
    // asks which one to run.
    QTest::newRow("both chosen: it asks") << int(EditPage::transformPanel) << cw90 << horizontal << "회전/뒤집기 내보내기…";
    QTest::newRow("only a flip chosen") << int(EditPage::transformPanel) << int(RotateAngle::none) << horizontal
                                        << "뒤집기 내보내기";
    QTest::newRow("resize") << int(EditPage::resizePanel) << cw90 << horizontal << "크기 조정 내보내기";
    QTest::newRow("speed") << int(EditPage::speedPanel) << cw90 << horizontal << "속도 변경 내보내기";
    QTest::newRow("merge") << int(EditPage::mergePanel) << cw90 << horizontal << "병합 내보내기";
}

void TestEditPage::exportNamesItsOperation()
{
    QFETCH(int, panel);
    QFETCH(int, angle);
    QFETCH(int, direction);
    QFETCH(QString, text);
    const QList<QWidget *> toolBar = _page->toolBarButtons();
    showFile(QStringLiteral("/films/a.mp4"));
    _provider->setRotateAngle(RotateAngle(angle));
    _provider->setFlipDirection(FlipDirection(direction));
    // Clicks the middle of segment `panel` on the selector, the same x = width·(2i+1)/10 rule as
    // in the first test.
    QTest::mouseClick(
        _page->panelSelector(), Qt::LeftButton, {},
        QPoint(_page->panelSelector()->width() * (2 * panel + 1) / 10, _page->panelSelector()->height() / 2));
    QCOMPARE(_page->panelIndex(), panel);
    QCOMPARE(_page->exportButton()->text(), text);
    qDeleteAll(toolBar);
}

void TestEditPage::exportAsksWhichOfTwoChosenEdits()
{
    const QList<QWidget *> toolBar = _page->toolBarButtons();
    showFile(makeClip(QStringLiteral("both.mp4")));
    _page->setPanelIndex(EditPage::transformPanel);
    _provider->setRotateAngle(RotateAngle::cw90);
    _provider->setFlipDirection(FlipDirection::vertical);
    _page->exportButton()->click();
    // Clicking export with two chosen edits opens a menu found by object name, one entry per edit.
    auto *menu = _page->findChild<QMenu *>("editExportChoice");
    QVERIFY(menu);
    QStringList choices;
    for (const QAction *action : menu->actions())
        choices << action->text();
    QCOMPARE(choices, (QStringList{"회전 내보내기 (시계방향 90°)", "뒤집기 내보내기 (상하 뒤집기)"}));
    // Nothing runs until the user chooses.
    QVERIFY(!_provider->lastTask() && !_provider->isRunning());
    // Triggering the flip action runs only the flip, so the output carries the "_flipped_" suffix.
    menu->findChild<QAction *>("exportFlip")->trigger();
    waitForTheEdit();
    QVERIFY(_provider->lastTask());
    QCOMPARE(_provider->lastTask()->status(), EditTaskStatus::completed);
    QVERIFY2(QFileInfo(_provider->lastTask()->outputPath()).fileName().startsWith(QStringLiteral("both_flipped_")),
             qPrintable(_provider->lastTask()->outputPath()));
    qDeleteAll(toolBar);
}

void TestEditPage::mergeIsReachableWithoutAFile()
{
    const QList<QWidget *> toolBar = _page->toolBarButtons();
    QVERIFY(_page->showsNoFileView());
    QVERIFY(_page->exportButton()->isHidden());
    SegmentedControl *selector = _page->panelSelector();
    QVERIFY(selector->isVisible());
    // x = width·9/10 is the middle of the fifth and last segment, the merge panel.
    QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(selector->width() * 9 / 10, selector->height() / 2));
    QCOMPARE(_page->panelIndex(), int(EditPage::mergePanel));
    EditMergePanel *panel = _page->mergePanelWidget();
    QVERIFY(panel->isVisible());
    QVERIFY(!_page->fileCard()->isVisible());
    QVERIFY(!_page->exportButton()->isHidden());
    // Export is shown for the merge panel but stays disabled until two files are listed.
    QVERIFY(!_page->exportButton()->isEnabled());
    const auto *countNote = panel->findChild<QLabel *>("mergeCountNote");
    QVERIFY(countNote->isVisible());
    QCOMPARE(countNote->text(), QStringLiteral("병합하려면 파일을 두 개 이상 추가하세요"));

    emit panel->dropZone()->filesChosen(
        QStringList{makeClip(QStringLiteral("a.mp4")), makeClip(QStringLiteral("b.mp4"))});
    // With two clips dropped, the count note goes and export is enabled.
    QVERIFY(!countNote->isVisible());
    QVERIFY(_page->exportButton()->isEnabled());
    _page->exportButton()->click();
    waitForTheEdit();
    QCOMPARE(_provider->lastTask()->status(), EditTaskStatus::completed);
    // A merge run without an open file leaves the current file empty.
    QVERIFY(!_provider->currentFile());

    // The other panels still ask for a file.
    _page->setPanelIndex(EditPage::trimPanel);
    // Switching back to a panel that needs an open file shows the no-file view again.
    QVERIFY(_page->showsNoFileView());
    qDeleteAll(toolBar);
}

QTEST_MAIN(TestEditPage)
#include "tst_EditPage.moc"
