/*
 * Drives FileListWidget end to end. Each test gets a fresh TestHome, an AppContext built by
 * AppStartup in build-only mode, and a shown 800x600 widget over the context's FileListProvider.
 * Clips are generated with TestMedia into a temporary directory and added by a simulated drop or
 * by the provider's addFiles; probing then runs asynchronously. waitForProbes polls until the
 * provider has files, none loading, and the model's rows match the filtered list. Row clicks aim
 * at the centre of FileListItem::partRect, after checking that partAt maps it back to the same
 * part.
 */
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "providers/FileListModel.h"
#include "providers/FileListProvider.h"
#include "widgets/common/FileDropZone.h"
#include "widgets/common/FileListItem.h"
#include "widgets/common/FileListWidget.h"
#include "widgets/common/IconButton.h"
#include "widgets/common/Theme.h"
#include "widgets/common/ThemeMetrics.h"

#include <QCheckBox>
#include <QLabel>
#include <QDropEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

using TestSupport::await;

// The file list offscreen over the real provider and the real ffprobe.
class TestFileListWidget : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dropKeepsOnlyMediaFiles();
    void dropWithoutMediaShowsTheError();
    void searchMatchesTheFileNameOnly();
    void clearAllAsksFirst();
    void failedProbeOffersAnotherTry();
    void failedProbeSaysWhy_data();
    void failedProbeSaysWhy();
    void rowActionsReachTheirRow();
    void sortMenuChecksTheCurrentOption();

private:
    QString makeClip(const QString &relativePath);
    QStringList names() const;
    QModelIndex row(int number) const;
    // Clicks a part of a shown row where a user would.
    void click(int number, FileListItem::Part part);
    // Drops local files on the zone as a desktop file manager would.
    static void drop(QWidget *zone, const QStringList &paths);
    void waitForProbes();

    // Members are destroyed in reverse order, but cleanup resets them explicitly after every test.
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<AppContext> _context;
    std::unique_ptr<FileListWidget> _widget;
    // QTEST_MAIN creates the test object once, so this directory and the clips in it are shared by
    // all test functions and removed only with the object.
    QTemporaryDir _media;
};

void TestFileListWidget::init()
{
    // Created before startup runs, and reset last in cleanup.
    _home = std::make_unique<TestHome>();
    // await blocks until startup finishes and yields the built context.
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    // The widget keeps the context's provider, so the context must outlive it.
    _widget = std::make_unique<FileListWidget>(_context->provider<FileListProvider>(), nullptr);
    _widget->resize(800, 600);
    _widget->show();
    // Waiting for exposure makes visualRect and clicks work on a laid-out, shown view.
    QVERIFY(QTest::qWaitForWindowExposed(_widget.get()));
}

void TestFileListWidget::cleanup()
{
    // Reverse of creation: the widget goes before the context that owns its provider, and the home
    // goes last.
    _widget.reset();
    _context.reset();
    _home.reset();
}

QString TestFileListWidget::makeClip(const QString &relativePath)
{
    const QString path = _media.filePath(relativePath);
    // mkpath creates subfolders such as clip/ for clip/holiday.mp4.
    QDir().mkpath(QFileInfo(path).absolutePath());
    TestMedia::make(path, TestMedia::Clip{.seconds = 0.5});
    return path;
}

QStringList TestFileListWidget::names() const
{
    QStringList shown;
    for (int i = 0; i < _widget->model()->rowCount(); ++i)
        shown << row(i).data(Qt::DisplayRole).toString();
    return shown;
}

QModelIndex TestFileListWidget::row(int number) const
{
    return _widget->model()->index(number, 0);
}

void TestFileListWidget::click(int number, FileListItem::Part part)
{
    QListView *view = _widget->listView();
    const QRect rowRect = view->visualRect(row(number));
    // The row must be on screen, or the click would land outside the viewport.
    QVERIFY(view->viewport()->rect().intersects(rowRect));
    const QPoint at = FileListItem::partRect(part, rowRect).center();
    // A layout mismatch fails here instead of showing up later as the wrong action.
    QCOMPARE(FileListItem::partAt(row(number), rowRect, at), part);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestFileListWidget::drop(QWidget *zone, const QStringList &paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    const QPointF at = QRectF(zone->rect()).center();
    // The zone must accept the drag enter before a drop is sent; the drop reuses the same mime
    // data and centre point.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &dropped);
}

void TestFileListWidget::waitForProbes()
{
    FileListProvider &provider = _context->provider<FileListProvider>();
    // The 60 s timeout covers slow probing; an empty list does not count as done, so the wait
    // cannot pass before the files arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!provider.files().isEmpty() && provider.loadingCount() == 0, 60000);
    // The view's model can lag behind the provider, so this waits for its rows to match the
    // filtered list.
    QTRY_COMPARE(_widget->model()->rowCount(), provider.filteredFiles().size());
}

void TestFileListWidget::dropKeepsOnlyMediaFiles()
{
    // The upper-case extension must still be accepted as media.
    const QString clip = makeClip(QStringLiteral("Holiday.MKV"));
    const QString text = _media.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not media");
    file.close();

    QVERIFY(_widget->dropZone()->isVisible());
    // A mixed drop keeps the clip, drops the text file and shows no error, since some media got
    // through.
    drop(_widget->dropZone(), {clip, text});
    waitForProbes();
    QCOMPARE(names(), QStringList{QStringLiteral("Holiday.MKV")});
    QCOMPARE(_widget->dropZone()->errorText(), QString());
    QVERIFY(!_widget->dropZone()->isVisible());
    // A successful probe puts the frame size in the detail line and offers no refresh.
    QVERIFY(FileListItem::detailText(row(0)).contains(QStringLiteral("160×120")));
    QVERIFY(!FileListItem::showsRefresh(row(0)));
    QCOMPARE(_widget->statusText(), QStringLiteral("1개 파일 1개 선택됨"));
    // The half-second clip gives totals that contain 0:00.
    QVERIFY(_widget->totalsText().contains(QStringLiteral("0:00")));
}

void TestFileListWidget::dropWithoutMediaShowsTheError()
{
    const QString text = _media.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    drop(_widget->dropZone(), {text});
    // A drop with no media shows the error, adds nothing, and leaves no drag state behind.
    QCOMPARE(_widget->dropZone()->errorText(), QStringLiteral("지원되지 않는 파일 형식입니다"));
    QVERIFY(_context->provider<FileListProvider>().files().isEmpty());
    QVERIFY(!_widget->dropZone()->isDragging());
}

void TestFileListWidget::searchMatchesTheFileNameOnly()
{
    const QString wanted = makeClip(QStringLiteral("My Clip.mp4"));
    // Only the folder name contains clip, so the match on CLIP must come from the file name alone,
    // ignoring case.
    const QString inFolder = makeClip(QStringLiteral("clip/holiday.mp4"));
    await(_context->provider<FileListProvider>().addFiles({wanted, inFolder}));
    waitForProbes();
    QCOMPARE(names().size(), 2);

    QLineEdit *search = _widget->searchField();
    QVERIFY(search->isVisible());
    QCOMPARE(search->placeholderText(), QStringLiteral("파일 검색..."));
    QTest::keyClicks(search, QStringLiteral("CLIP"));
    QTRY_COMPARE(names(), QStringList{QStringLiteral("My Clip.mp4")});

    // keyClicks appends, so the query becomes CLIPzzz, which matches nothing and shows the
    // no-match panel.
    QTest::keyClicks(search, QStringLiteral("zzz"));
    auto *noMatch = _widget->findChild<QWidget *>(QStringLiteral("fileListNoMatch"));
    QTRY_VERIFY(noMatch->isVisible());
    QVERIFY(noMatch->findChildren<QLabel *>().size() > 0);

    search->clear();
    QTRY_COMPARE(names().size(), 2);
    // Clearing the field also clears the provider's query.
    QCOMPARE(_context->provider<FileListProvider>().searchQuery(), QString());
}

void TestFileListWidget::clearAllAsksFirst()
{
    // Two files, so the confirmation text names a count of 2.
    await(_context->provider<FileListProvider>().addFiles({makeClip(QStringLiteral("a.mp4")), makeClip(QStringLiteral("b.mkv"))}));
    waitForProbes();
    auto *clearAll = _widget->findChild<IconButton *>(QStringLiteral("fileListClearAll"));
    QCOMPARE(clearAll->toolTip(), QStringLiteral("모두 제거"));

    // Asked from the keyboard: the focus comes back where it was, or, once the list is empty and
    // the button gone, to the drop zone's button.
    const auto confirm = [&](const QString &buttonText) {
        clearAll->setFocus(Qt::TabFocusReason);
        QTest::keyClick(clearAll, Qt::Key_Space);
        auto *box = _widget->findChild<QMessageBox *>(QStringLiteral("clearAllConfirmation"));
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("모든 파일 제거"));
        QCOMPARE(box->text(), QStringLiteral("2개의 파일을 목록에서 제거하시겠습니까?"));
        QPushButton *button = nullptr;
        for (QAbstractButton *candidate : box->buttons())
            if (candidate->text() == buttonText)
                button = qobject_cast<QPushButton *>(candidate);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!_widget->findChild<QMessageBox *>(QStringLiteral("clearAllConfirmation")));
    };
    // Cancelling keeps both files and returns focus to the clear-all button.
    confirm(QStringLiteral("취소"));
    QCOMPARE(_context->provider<FileListProvider>().files().size(), 2);
    QTRY_COMPARE(_widget->window()->focusWidget(), clearAll);
    // Confirming empties the list, so the drop zone reappears, the search field hides and focus
    // moves to the drop zone's browse button.
    confirm(QStringLiteral("제거"));
    QVERIFY(_context->provider<FileListProvider>().files().isEmpty());
    QTRY_VERIFY(_widget->dropZone()->isVisible());
    QTRY_COMPARE(_widget->window()->focusWidget(), _widget->findChild<QWidget *>(QStringLiteral("dropZoneBrowse")));
    QVERIFY(!_widget->searchField()->isVisible());
}

void TestFileListWidget::failedProbeOffersAnotherTry()
{
    const QString broken = _media.filePath(QStringLiteral("broken.mp4"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2048 bytes of 'x' are not media, so the probe fails.
    file.write(QByteArray(2048, 'x'));
    file.close();
    await(_context->provider<FileListProvider>().addFiles({broken}));
    waitForProbes();
    QVERIFY(!FileListItem::detailText(row(0)).isEmpty());
    // A failed row has a detail line and offers a refresh.
    QVERIFY(FileListItem::showsRefresh(row(0)));

    // Unticking and ticking all clears the failure: the row offers another try and no second line.
    QTest::mouseClick(_widget->selectAllButton(), Qt::LeftButton);
    QTest::mouseClick(_widget->selectAllButton(), Qt::LeftButton);
    QTRY_COMPARE(FileListItem::detailText(row(0)), QString());
    QVERIFY(FileListItem::showsRefresh(row(0)));
    // The select-all tool tip changes with the state: this text is shown when every row is ticked,
    // the one below when one is not.
    QCOMPARE(_widget->selectAllButton()->toolTip(), QStringLiteral("전체 선택 해제"));

    // The row's own check box unticks only that row.
    click(0, FileListItem::Part::checkBox);
    // The row's ticked state lives in the provider's file entry.
    QTRY_VERIFY(!_context->provider<FileListProvider>().files().first().isSelected);
    QCOMPARE(_widget->selectAllButton()->toolTip(), QStringLiteral("전체 선택"));

    // "다시 분석" probes again: the failure comes back.
    click(0, FileListItem::Part::refresh);
    // Another probe must finish: the detail line is back and LoadingRole is false, with 30 s
    // allowed.
    QTRY_VERIFY_WITH_TIMEOUT(!FileListItem::detailText(row(0)).isEmpty() && !row(0).data(FileListModel::LoadingRole).toBool(),
                             30000);
    QVERIFY(row(0).data(FileListModel::ErrorRole).isValid());
}

void TestFileListWidget::failedProbeSaysWhy_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("toolSaid");
    // reason is the row's short text; toolSaid is a phrase the probe's own output must include in
    // the tool tip.
    QTest::newRow("text file named .mp4") << QByteArray("shopping list\n") << "미디어 파일이 아닙니다"
                                          << "Invalid data found when processing input";
    QTest::newRow("empty file") << QByteArray() << "미디어 파일이 아닙니다" << "Invalid data found when processing input";
}

// In the Convert screen's narrow file panel a failed probe reads as a sentence, whole, and
// hovering the row shows it naming the file with what ffprobe said.
void TestFileListWidget::failedProbeSaysWhy()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QFETCH(QString, toolSaid);
    _widget->resize(280, 600);
    const QString notes = _media.filePath(QStringLiteral("notes.mp4"));
    TestSupport::writeFile(notes, content);
    await(_context->provider<FileListProvider>().addFiles({notes, makeClip(QStringLiteral("fine.mp4"))}));
    waitForProbes();
    // The row order is not assumed; with two rows, 1 - failed is the other row's index.
    const int failed = names().indexOf(QStringLiteral("notes.mp4"));
    QVERIFY(failed >= 0);
    QCOMPARE(FileListItem::detailText(row(failed)), reason);

    QListView *view = _widget->listView();
    const QRect rowRect = view->visualRect(row(failed));
    const QRect textRect = FileListItem::failureTextRect(rowRect);
    // The reason's width in the small theme font must fit the failure text rectangle, so it is
    // shown whole.
    const int needed = QFontMetrics(Theme::font(ThemeMetrics::fontSmall)).horizontalAdvance(reason);
    QVERIFY2(needed <= textRect.width(), qPrintable(QStringLiteral("%1 px for %2 px of reason").arg(textRect.width()).arg(needed)));
    // The failed row is taller than a probed one, so its reason has a line of its own.
    QVERIFY(rowRect.height() > view->visualRect(row(1 - failed)).height());
    // The reason's line must end inside its row.
    QVERIFY(textRect.bottom() <= rowRect.bottom());

    // A placeholder tip is shown first, so the text read later differs from it only if the help
    // event replaced it.
    QToolTip::showText(view->mapToGlobal(QPoint()), QStringLiteral("-"), view);
    const QPoint where(textRect.center());
    // A tool-tip help event at the middle of the reason, in viewport coordinates, stands in for
    // hovering.
    QHelpEvent help(QEvent::ToolTip, where, view->viewport()->mapToGlobal(where));
    QCoreApplication::sendEvent(view->viewport(), &help);
    const QString tip = TestSupport::shownToolTip(QToolTip::text());
    QVERIFY2(tip.startsWith(reason + QStringLiteral(": notes.mp4")), qPrintable(tip));
    QVERIFY2(tip.contains(toolSaid), qPrintable(tip));
    // Hiding the tip keeps it from carrying into the next data row.
    QToolTip::hideText();
}

// A row's "제거", and Space and Delete on the current row, act on that row only.
void TestFileListWidget::rowActionsReachTheirRow()
{
    FileListProvider &provider = _context->provider<FileListProvider>();
    await(provider.addFiles({makeClip(QStringLiteral("a.mp4")), makeClip(QStringLiteral("b.mp4")),
                             makeClip(QStringLiteral("c.mp4"))}));
    waitForProbes();
    // Removes the middle row, b.mp4.
    click(1, FileListItem::Part::remove);
    QTRY_COMPARE(names(), (QStringList{QStringLiteral("a.mp4"), QStringLiteral("c.mp4")}));
    // A click on the name does nothing.
    QTest::mouseClick(_widget->listView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      _widget->listView()->visualRect(row(0)).center());
    // Both remaining rows stay ticked after the click on the name.
    QCOMPARE(provider.selectedCount(), 2);

    QListView *view = _widget->listView();
    view->setFocus();
    // Space toggles only the current row, c.mp4, leaving one selected; Delete then removes that
    // row.
    view->setCurrentIndex(row(1));
    QTest::keyClick(view, Qt::Key_Space);
    QTRY_COMPARE(provider.selectedCount(), 1);
    QVERIFY(!row(1).data(FileListModel::SelectedRole).toBool());
    QTest::keyClick(view, Qt::Key_Delete);
    QTRY_COMPARE(names(), QStringList{QStringLiteral("a.mp4")});
}

void TestFileListWidget::sortMenuChecksTheCurrentOption()
{
    await(_context->provider<FileListProvider>().addFiles({makeClip(QStringLiteral("a.mp4"))}));
    waitForProbes();
    QMenu *menu = _widget->sortMenu();
    QList<QAction *> options;
    int separators = 0;
    for (QAction *action : menu->actions())
        action->isSeparator() ? ++separators : (options << action, 0);
    // Exactly 8 options and 3 separators.
    QCOMPARE(options.size(), 8);
    QCOMPARE(separators, 3);
    QCOMPARE(options.at(0)->text(), QStringLiteral("이름 (오름차순)"));
    QVERIFY(options.at(0)->isChecked());
    // The sixth option sets sizeDesc.
    options.at(5)->trigger();
    QVERIFY(_context->provider<FileListProvider>().sortOption() == SortOption::sizeDesc);
    // The raw action list includes separators, so option 5 sits at index 7 when two separators
    // come before it (5 + 2 = 7); the menu is fetched again so the check reads the menu as it is
    // now.
    QVERIFY(_widget->sortMenu()->actions().at(7)->isChecked());
}

QTEST_MAIN(TestFileListWidget)
#include "tst_FileListWidget.moc"
