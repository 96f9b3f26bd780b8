/*
 * Drives the log dialog offscreen over a LogService whose store sits in a fresh temporary home for
 * each test. init seeds three records at different levels and categories. Each test builds its own
 * LogDialog and reads back the rows of the list view, the count label and the empty-state widget,
 * all found by object name. filtersAndSearches narrows the list with the two combos and the search
 * box. clearAsksFirst checks that clearing asks first and keeps the records when the answer is
 * cancel.
 */
#include "core/store/KeyValueStore.h"
#include "models/LogEntry.h"
#include "pages/settings/LogDialog.h"
#include "providers/LogFilterModel.h"
#include "providers/LogListModel.h"
#include "services/LogService.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using TestSupport::await;

// The log screen offscreen over a real log store.
class TestLogDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void filtersAndSearches();
    void clearAsksFirst();

private:
    // Aborts the whole run with qFatal when no child has that object name, so a renamed widget
    // fails loudly instead of dereferencing null.
    template<typename T>
    T *child(LogDialog &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    // Reads the display text of every row through the view's current model, so the result already
    // reflects the dialog's filters and ordering.
    QStringList shown(LogDialog &dialog);

    // Both are rebuilt in init and destroyed in cleanup, so each test starts from the three seeded
    // records in a store of its own.
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<LogService> _logs;
};

void TestLogDialog::init()
{
    _home = std::make_unique<TestHome>();
    // Set before the LogService is created, so the service's store is rooted inside the temporary
    // home.
    KeyValueStore::setRootDirectory(_home->path() + QStringLiteral("/store"));
    _logs = std::make_unique<LogService>();
    await(_logs->initialize());
    // Records go in oldest first, and only this one carries a file path, which the search step
    // relies on.
    _logs->add(LogLevel::info, LogCategory::ffmpeg, QStringLiteral("변환 시작: clip.mp4"), std::nullopt,
               QStringLiteral("/v/clip.mp4"));
    _logs->add(LogLevel::error, LogCategory::ytdlp, QStringLiteral("다운로드 실패: talk"));
    _logs->add(LogLevel::success, LogCategory::plugin, QStringLiteral("플러그인 설치 완료: Whisper 1.0.0"));
}

void TestLogDialog::cleanup()
{
    // The service goes first, while the home directory holding its store still exists.
    _logs.reset();
    _home.reset();
}

QStringList TestLogDialog::shown(LogDialog &dialog)
{
    auto *list = child<QListView>(dialog, "logList");
    QStringList messages;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        messages << list->model()->index(row, 0).data().toString();
    return messages;
}

void TestLogDialog::filtersAndSearches()
{
    LogDialog dialog(_logs.get());
    dialog.show();
    // The newest record, the last one added in init, is the first row.
    QCOMPARE(shown(dialog), (QStringList{QStringLiteral("플러그인 설치 완료: Whisper 1.0.0"), QStringLiteral("다운로드 실패: talk"),
                                         QStringLiteral("변환 시작: clip.mp4")}));
    QCOMPARE(child<QLabel>(dialog, "logCount")->text(), QStringLiteral("3개 기록 (전체 3개)"));

    auto *level = child<QComboBox>(dialog, "logLevelFilter");
    QCOMPARE(level->itemText(0), QStringLiteral("모든 수준"));
    // The level is picked by its label, so the test does not depend on the combo's item order;
    // only the error record remains.
    level->setCurrentIndex(level->findText(QStringLiteral("오류")));
    QCOMPARE(shown(dialog), QStringList{QStringLiteral("다운로드 실패: talk")});
    // Index 0 is the all-levels entry checked above; restoring it keeps the category check
    // independent of the level filter.
    level->setCurrentIndex(0);

    auto *category = child<QComboBox>(dialog, "logCategoryFilter");
    category->setCurrentIndex(category->findText(QStringLiteral("플러그인")));
    QCOMPARE(shown(dialog), QStringList{QStringLiteral("플러그인 설치 완료: Whisper 1.0.0")});
    category->setCurrentIndex(0);

    // The file a record concerns is searched too; nothing found shows the empty state.
    QTest::keyClicks(child<QLineEdit>(dialog, "logSearch"), QStringLiteral("/V/CLIP"));
    // "/V/CLIP" matches only the path given to the first record, and in a different case, so the
    // match is on that path and ignores case.
    QCOMPARE(shown(dialog), QStringList{QStringLiteral("변환 시작: clip.mp4")});
    // keyClicks appends, so the query becomes "/V/CLIPx", which matches nothing.
    QTest::keyClicks(child<QLineEdit>(dialog, "logSearch"), QStringLiteral("x"));
    QVERIFY(child<QWidget>(dialog, "logEmpty")->isVisible());
    QCOMPARE(child<QLabel>(dialog, "logCount")->text(), QStringLiteral("0개 기록 (전체 3개)"));
    child<QLineEdit>(dialog, "logSearch")->clear();

    // A record added while the screen is open comes in at the top.
    _logs->add(LogLevel::warning, LogCategory::system, QStringLiteral("새 기록"));
    // QTRY keeps the event loop running until the list has picked up the new record.
    QTRY_COMPARE(shown(dialog).first(), QStringLiteral("새 기록"));
}

void TestLogDialog::clearAsksFirst()
{
    LogDialog dialog(_logs.get());
    dialog.show();
    auto *clear = child<QPushButton>(dialog, "clearLogsButton");
    // The cancel button is looked up right after the click without waiting, so the question must
    // already exist when click returns.
    clear->click();
    // "취소" keeps everything.
    child<QPushButton>(dialog, "cancelClearLogs")->click();
    QTRY_VERIFY(!dialog.findChild<QMessageBox *>(QStringLiteral("clearLogsQuestion")));
    QCOMPARE(shown(dialog).size(), 3);
    QCOMPARE(_logs->getAllLogs().size(), 3);

    clear->click();
    // The second time the test waits for the confirm button before clicking it.
    QTRY_VERIFY(dialog.findChild<QPushButton *>(QStringLiteral("confirmClearLogs")));
    dialog.findChild<QPushButton *>(QStringLiteral("confirmClearLogs"))->click();
    QTRY_VERIFY(child<QWidget>(dialog, "logEmpty")->isVisible());
    QVERIFY(_logs->getAllLogs().isEmpty());
    // With no records left, the clear button is disabled.
    QVERIFY(!clear->isEnabled());
}

QTEST_MAIN(TestLogDialog)
#include "tst_LogDialog.moc"
