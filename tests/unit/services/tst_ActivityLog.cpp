/*
 * Tests that ActivityLog turns signals from a download service, a plugin manager and a dependency
 * manager into records in a LogService. In init, each test gets a fresh home and store root, an
 * initialized LogService, and an ActivityLog wrapped around it. The test then emits the watched
 * object's signals directly and reads the stored messages back oldest first. QTRY_COMPARE is used
 * because records may only appear once the event loop has run.
 */
#include "core/plugin/PluginManager.h"
#include "core/store/KeyValueStore.h"
#include "models/DownloadTask.h"
#include "services/ActivityLog.h"
#include "services/DependencyManager.h"
#include "services/DownloadService.h"
#include "services/LogService.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QtTest>

class TestActivityLog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void downloadStartAndOutcomeAreLoggedOnce();
    void pluginOutcomes();
    void toolOutcomes();

private:
    QStringList messages() const;
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<LogService> _log;
    std::unique_ptr<ActivityLog> _activity;
};

void TestActivityLog::init()
{
    _home = std::make_unique<TestHome>();
    // The store root must be set before LogService is built, so that its store opens inside this
    // test's temporary home.
    KeyValueStore::setRootDirectory(_home->path() + "/store");
    _log = std::make_unique<LogService>();
    // Awaited so that getAllLogs reads the store; before initialize it returns nothing.
    TestSupport::await(_log->initialize());
    _activity = std::make_unique<ActivityLog>(_log.get());
}

void TestActivityLog::cleanup()
{
    // ActivityLog holds a raw pointer to _log, so it goes first, and the home goes last, after the
    // service has closed its store.
    _activity.reset();
    _log.reset();
    _home.reset();
}

// getAllLogs returns newest first, so walking it in reverse gives messages in the order they were
// logged.
QStringList TestActivityLog::messages() const
{
    QStringList out;
    const auto logs = _log->getAllLogs();
    for (auto it = logs.crbegin(); it != logs.crend(); ++it) // oldest first
        out << it->message;
    return out;
}

void TestActivityLog::downloadStartAndOutcomeAreLoggedOnce()
{
    DownloadService downloads;
    _activity->watch(&downloads);
    auto task = std::make_shared<DownloadTask>("http://127.0.0.1/v.mp4", "/tmp/%(title)s.%(ext)s", DownloadOptions(),
                                               std::nullopt);
    // The same task is emitted in several states, and only two records must result: one when it
    // starts and one for its outcome. Pending, repeated running and processing emits add nothing.
    emit downloads.taskStream(task); // pending: nothing yet
    task->start();
    emit downloads.taskStream(task);
    emit downloads.taskStream(task); // progress only
    task->setStatus(DownloadTaskStatus::processing);
    emit downloads.taskStream(task);
    task->fail("HTTP Error 404: Not Found");
    emit downloads.taskStream(task);
    QTRY_COMPARE(messages().size(), 2);
    QCOMPARE(messages().at(0), QStringLiteral("다운로드 시작: http://127.0.0.1/v.mp4"));
    QVERIFY(messages().at(1).startsWith(QStringLiteral("다운로드 실패: ")));
    // The first record returned is the newest one, which here is the failure; it carries the error
    // level, the task id and the error text as details.
    const LogEntry failed = _log->getAllLogs().first();
    QVERIFY(failed.level == LogLevel::error);
    QCOMPARE(failed.taskId, std::optional(task->id()));
    QCOMPARE(failed.details, std::optional<QString>("HTTP Error 404: Not Found"));
}

void TestActivityLog::pluginOutcomes()
{
    PluginManager plugins;
    _activity->watch(&plugins);
    InstalledPlugin plugin;
    plugin.manifest.id = "whisper";
    plugin.manifest.name = "Whisper";
    plugin.manifest.version = "1.2.0";
    plugin.installPath = "/p/whisper";
    emit plugins.pluginInstalled(plugin);
    emit plugins.pluginUpdated(plugin);
    emit plugins.pluginRemoved("whisper");
    // The failure message names only the plugin id; the error text is not part of the message.
    emit plugins.pluginFailed("whisper", "Security: Checksum mismatch");
    QTRY_COMPARE(messages().size(), 4);
    QCOMPARE(messages(), (QStringList{QStringLiteral("플러그인 설치 완료: Whisper 1.2.0"),
                                      QStringLiteral("플러그인 업데이트 완료: Whisper 1.2.0"),
                                      QStringLiteral("플러그인 제거: whisper"),
                                      QStringLiteral("플러그인 작업 실패: whisper")}));
    // The newest record is the failure, and it must be filed under the plugin category.
    QVERIFY(_log->getAllLogs().first().category == LogCategory::plugin);
}

void TestActivityLog::toolOutcomes()
{
    DependencyManager tools;
    _activity->watch(&tools);
    emit tools.toolInstalled("yt-dlp");
    emit tools.toolInstallFailed("ffmpeg", "Download failed: 404");
    QTRY_COMPARE(messages().size(), 2);
    QCOMPARE(messages(), (QStringList{QStringLiteral("도구 설치 완료: yt-dlp"), QStringLiteral("도구 설치 실패: ffmpeg")}));
    // The failure reason goes into details, not into the message.
    QCOMPARE(_log->getAllLogs().first().details, std::optional<QString>("Download failed: 404"));
}

QTEST_GUILESS_MAIN(TestActivityLog)
#include "tst_ActivityLog.moc"
