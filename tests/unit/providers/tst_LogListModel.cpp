/*
 * Checks `LogListModel` and `LogFilterModel` against a `LogService` whose records are kept by a
 * `KeyValueStore` under a fresh test home directory. `init` points the store at that home before
 * creating the service, installs a clock that steps one second per record and waits for the
 * service to initialize; `cleanup` destroys the service before the home. The model first loads the
 * stored records newest first, then takes new ones from the service's `logStream` signal only once
 * the event loop runs, inserting them at the top and trimming past its cap.
 * `QAbstractItemModelTester` checks every model change for consistent row signals.
 */
#include "core/store/KeyValueStore.h"
#include "providers/LogFilterModel.h"
#include "providers/LogListModel.h"
#include "services/LogService.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using TestSupport::await;

class TestLogListModel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newestFirstThenPublishedOnTop();
    void capDropsTheOldest();
    void clearingEmptiesListAndStore();
    void filterByLevelCategoryAndText();

private:
    QStringList messages(const LogListModel &model) const;
    // A service over the test's store whose clock moves one second per record.
    LogService &service();

    std::optional<TestHome> _home;
    std::unique_ptr<LogService> _service;
    // Each clock call adds one second before returning, so consecutive records get distinct,
    // increasing timestamps and a stable newest-first order.
    DateTime _now = DateTime::fromMicrosecondsSinceEpoch(1714572187250123LL);
};

void TestLogListModel::init()
{
    _home.emplace();
    // The store root must be set before the service is created and initialized, so that its
    // records live under this test's home.
    KeyValueStore::setRootDirectory(_home->path() + "/store");
    _service = std::make_unique<LogService>();
    _service->setClock([this] { return _now = _now + 1s; });
    await(_service->initialize());
}

void TestLogListModel::cleanup()
{
    // The service is destroyed before the directory holding its store is removed.
    _service.reset();
    _home.reset();
}

LogService &TestLogListModel::service()
{
    return *_service;
}

QStringList TestLogListModel::messages(const LogListModel &model) const
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.data(model.index(row)).toString();
    return list;
}

void TestLogListModel::newestFirstThenPublishedOnTop()
{
    service().add(LogLevel::info, LogCategory::system, "first");
    const LogEntry second = service().add(LogLevel::warning, LogCategory::ytdlp, "second", QStringLiteral("task-2"),
                                          QStringLiteral("/v/clip.mp4"), QStringLiteral("details"));
    LogListModel model(&service());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(messages(model), (QStringList{"second", "first"}));
    const QModelIndex top = model.index(0);
    // The top row is the newest record, and its roles return exactly what was passed to `add`.
    QCOMPARE(top.data(LogListModel::IdRole).toString(), second.id);
    QCOMPARE(top.data(LogListModel::LevelRole).toString(), QStringLiteral("warning"));
    QCOMPARE(top.data(LogListModel::CategoryRole).toString(), QStringLiteral("ytdlp"));
    QCOMPARE(top.data(LogListModel::TaskIdRole).toString(), QStringLiteral("task-2"));
    QCOMPARE(top.data(LogListModel::FilePathRole).toString(), QStringLiteral("/v/clip.mp4"));
    QCOMPARE(top.data(LogListModel::DetailsRole).toString(), QStringLiteral("details"));
    QCOMPARE(top.data(LogListModel::TimestampRole).toDateTime(), second.timestamp.toQDateTime());
    // A record with no task id gives an invalid `QVariant` rather than an empty string.
    QVERIFY(!model.index(1).data(LogListModel::TaskIdRole).isValid());
    QCOMPARE(model.roleNames().value(LogListModel::MessageRole), QByteArray("message"));

    // Delivered after add() has returned, inserted at the top.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    service().add(LogLevel::error, LogCategory::ffmpeg, "third");
    // Right after `add` returns, the model has not changed yet; `QTRY_COMPARE` runs the event loop
    // until the new row arrives or it times out.
    QCOMPARE(model.rowCount(), 2);
    QTRY_COMPARE(messages(model), (QStringList{"third", "second", "first"}));
    QCOMPARE(inserted.size(), 1);
    // The second argument of `rowsInserted` is the first inserted row, 0 for the top.
    QCOMPARE(inserted[0][1].toInt(), 0);
    // A record that is listed already (published while the list was loading) is not listed twice.
    emit service().logStream(second);
    QTest::qWait(20);
    QCOMPARE(messages(model), (QStringList{"third", "second", "first"}));
}

void TestLogListModel::capDropsTheOldest()
{
    for (const char *message : {"a", "b", "c", "d"})
        service().add(LogLevel::info, LogCategory::system, message);
    // With a cap of 3, the initial load keeps only the three newest of the four records.
    LogListModel model(&service(), 3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(messages(model), (QStringList{"d", "c", "b"}));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    service().add(LogLevel::info, LogCategory::system, "e");
    service().add(LogLevel::info, LogCategory::system, "f");
    QTRY_COMPARE(messages(model), (QStringList{"f", "e", "d"}));
    QCOMPARE(removed.size(), 2);
    // Each new record is inserted at the top before the oldest is removed: adding "e" to d, c, b
    // gives four rows, and then row 3, which held "b", is removed.
    QCOMPARE(removed[1][1].toInt(), 3);
}

void TestLogListModel::clearingEmptiesListAndStore()
{
    service().add(LogLevel::info, LogCategory::system, "a");
    LogListModel model(&service());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Published before the clearing: it arrives first and goes with the rest.
    service().add(LogLevel::info, LogCategory::system, "b");
    service().clearLogs();
    service().add(LogLevel::info, LogCategory::system, "c");
    QTRY_COMPARE(messages(model), QStringList{"c"});
    // Clearing empties the store as well as the list, so only "c" remains stored.
    QCOMPARE(service().getAllLogs().size(), 1);
    // A fresh model loaded from the store sees the same single record.
    QCOMPARE(LogListModel(&service()).rowCount(), 1);
}

void TestLogListModel::filterByLevelCategoryAndText()
{
    service().add(LogLevel::info, LogCategory::ffmpeg, "변환 시작: clip.mp4");
    service().add(LogLevel::error, LogCategory::ffmpeg, "변환 실패: clip.mp4", std::nullopt, QStringLiteral("/v/Clip.mp4"),
                  QStringLiteral("Invalid data found"));
    service().add(LogLevel::error, LogCategory::ytdlp, "다운로드 실패: talk");
    service().add(LogLevel::success, LogCategory::plugin, "플러그인 설치 완료: Whisper 1.0.0");
    LogListModel model(&service());
    LogFilterModel filter;
    filter.setSourceModel(&model);
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Reads the display text of column 0 of each filtered row, in the model's newest-first order.
    const auto shown = [&filter] {
        QStringList list;
        for (int row = 0; row < filter.rowCount(); ++row)
            list << filter.index(row, 0).data().toString();
        return list;
    };
    // With no filter set, every record passes.
    QCOMPARE(filter.rowCount(), 4);

    filter.setLevel(LogLevel::error);
    QCOMPARE(shown(), (QStringList{"다운로드 실패: talk", "변환 실패: clip.mp4"}));
    // Level and category filters combine: both must match.
    filter.setCategory(LogCategory::ffmpeg);
    QCOMPARE(shown(), QStringList{"변환 실패: clip.mp4"});
    // An empty optional removes that filter only; the category filter stays.
    filter.setLevel(std::nullopt);
    QCOMPARE(shown(), (QStringList{"변환 실패: clip.mp4", "변환 시작: clip.mp4"}));

    // The text is looked for in the message, the file and the details, case ignored.
    filter.setCategory(std::nullopt);
    // Matching ignores case: "whisper" finds "Whisper" in the message.
    filter.setQuery(QStringLiteral("whisper"));
    QCOMPARE(shown(), QStringList{"플러그인 설치 완료: Whisper 1.0.0"});
    // The file path is searched too: "/v/clip" matches "/v/Clip.mp4".
    filter.setQuery(QStringLiteral("/v/clip"));
    QCOMPARE(shown(), QStringList{"변환 실패: clip.mp4"});
    // The details are searched too: "INVALID DATA" matches "Invalid data found".
    filter.setQuery(QStringLiteral("INVALID DATA"));
    QCOMPARE(shown(), QStringList{"변환 실패: clip.mp4"});

    // New records pass the same filter.
    service().add(LogLevel::error, LogCategory::file, "invalid data again");
    // The new record matches the current query through its message, case ignored, and shows at the
    // top.
    QTRY_COMPARE(shown(), (QStringList{"invalid data again", "변환 실패: clip.mp4"}));
    filter.setQuery(QString());
    // An empty query removes the text filter, leaving all five records.
    QCOMPARE(filter.rowCount(), 5);
}

QTEST_GUILESS_MAIN(TestLogListModel)
#include "tst_LogListModel.moc"
