#include "core/store/KeyValueStore.h"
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

private:
    QStringList messages(const LogListModel &model) const;
    // A service over the test's store whose clock moves one second per record.
    LogService &service();

    std::optional<TestHome> _home;
    std::unique_ptr<LogService> _service;
    DateTime _now = DateTime::fromMicrosecondsSinceEpoch(1714572187250123LL);
};

void TestLogListModel::init()
{
    _home.emplace();
    KeyValueStore::setRootDirectory(_home->path() + "/store");
    _service = std::make_unique<LogService>();
    _service->setClock([this] { return _now = _now + 1s; });
    await(_service->initialize());
}

void TestLogListModel::cleanup()
{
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
    QCOMPARE(top.data(LogListModel::IdRole).toString(), second.id);
    QCOMPARE(top.data(LogListModel::LevelRole).toString(), QStringLiteral("warning"));
    QCOMPARE(top.data(LogListModel::CategoryRole).toString(), QStringLiteral("ytdlp"));
    QCOMPARE(top.data(LogListModel::TaskIdRole).toString(), QStringLiteral("task-2"));
    QCOMPARE(top.data(LogListModel::FilePathRole).toString(), QStringLiteral("/v/clip.mp4"));
    QCOMPARE(top.data(LogListModel::DetailsRole).toString(), QStringLiteral("details"));
    QCOMPARE(top.data(LogListModel::TimestampRole).toDateTime(), second.timestamp.toQDateTime());
    QVERIFY(!model.index(1).data(LogListModel::TaskIdRole).isValid());
    QCOMPARE(model.roleNames().value(LogListModel::MessageRole), QByteArray("message"));

    // Delivered after add() has returned, inserted at the top.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    service().add(LogLevel::error, LogCategory::ffmpeg, "third");
    QCOMPARE(model.rowCount(), 2);
    QTRY_COMPARE(messages(model), (QStringList{"third", "second", "first"}));
    QCOMPARE(inserted.size(), 1);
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
    LogListModel model(&service(), 3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(messages(model), (QStringList{"d", "c", "b"}));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    service().add(LogLevel::info, LogCategory::system, "e");
    service().add(LogLevel::info, LogCategory::system, "f");
    QTRY_COMPARE(messages(model), (QStringList{"f", "e", "d"}));
    QCOMPARE(removed.size(), 2);
    QCOMPARE(removed[1][1].toInt(), 3);
}

QTEST_GUILESS_MAIN(TestLogListModel)
#include "tst_LogListModel.moc"
