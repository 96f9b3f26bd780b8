/*
 * Integration tests for YtDlpWrapper. They run against a local HTTP site (LoopbackSite) with the
 * real yt-dlp, and against scripts named yt-dlp placed in a TestHome bin folder. listen() drains a
 * download's async generator into a Run, turns thrown exceptions into error text, and can cancel
 * from inside the loop. cancelAfterTheToolEnded() cancels only after the process has exited. The
 * shared site and wrapper are built once in initTestCase, and initialize() must finish before a
 * wrapper finds yt-dlp; a wrapper never initialized fails with "yt-dlp is not available".
 */
#include "support/TestSupport.h"
#include "LoopbackSite.h"
#include "core/ytdlp/YtDlpException.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "core/ytdlp/YtDlpWrapper.h"

#include <QCoroAsyncGenerator>
#include <QCoroTimer>
#include <QFileInfo>
#include <QtTest>

using TestSupport::await;

namespace {

// Outcome of one listened download: every event in arrival order, plus error text when the stream
// threw instead of yielding. The cancel fields keep their defaults (0, false, -1) when no cancel
// happened.
struct Run {
    QList<DownloadProgress> events;
    QString error;
    // Cancelling: the tool's pid, what cancel() answered and how many events had arrived by then.
    qint64 pid = 0;
    bool killed = false;
    // A negative value means no cancel yet. listen() tests for it so that it cancels only at the
    // first qualifying event.
    qsizetype eventsAtCancel = -1;
};

// Listens to one download to its end. With `cancelOnProgress`, cancels it from inside the loop at
// the first event that shows bytes arriving, then keeps listening.
QCoro::Task<Run> listen(YtDlpWrapper &wrapper, QString url, QString outputTemplate, DownloadOptions options,
                        QString taskId, bool cancelOnProgress = false, QString temporaryFolder = QString())
{
    Run run;
    try {
        // The generator starts only at begin(). Anything download() throws, including a failed
        // process start, surfaces at begin() or ++it and lands in the catch clauses below.
        QCoro::AsyncGenerator<DownloadProgress> stream =
            wrapper.download(url, outputTemplate, options, taskId, temporaryFolder);
        auto it = co_await stream.begin();
        while (it != stream.end()) {
            run.events << *it;
            // A progress value strictly between 0 and 1 marks an event where bytes have arrived
            // but the file is not finished. Events at 0 or 1 never trigger the cancel.
            if (cancelOnProgress && run.eventsAtCancel < 0 && (*it).progress > 0 && (*it).progress < 1) {
                // The pid is read before cancelling, so the test can later check that the process
                // and its group are gone even after the wrapper stops tracking the task.
                run.pid = wrapper.processManager().getProcess(taskId)->pid();
                // The count includes the triggering event. The cancel test compares it with the
                // final count to show that nothing was yielded after the cancel.
                run.eventsAtCancel = run.events.size();
                // The cancel is awaited from inside the loop while the generator is suspended. The
                // loop then keeps advancing, so the stream must end by itself.
                run.killed = co_await wrapper.cancel(taskId);
            }
            co_await ++it;
        }
    } catch (const ProcessStartException &e) {
        run.error = QStringLiteral("start failed: ") + e.message();
    } catch (const VireltaException &e) {
        run.error = e.toString();
    }
    co_return run;
}

// Reads the first event, lets the tool end while nobody reads, cancels, then reads on.
QCoro::Task<Run> cancelAfterTheToolEnded(YtDlpWrapper &wrapper, QString url, QString outputTemplate, QString taskId)
{
    Run run;
    // There is no try here: an exception propagates to the caller's await.
    QCoro::AsyncGenerator<DownloadProgress> stream = wrapper.download(url, outputTemplate, DownloadOptions(), taskId);
    auto it = co_await stream.begin();
    // Only the first event is read. The generator stays suspended, so no further output is
    // consumed while the tool runs to its end.
    run.events << *it;
    const RunningProcess *process = nullptr;
    // Polls every 20 ms until the process is registered and has exited. There is no timeout of its
    // own.
    while (!(process = wrapper.processManager().getProcess(taskId)) || !process->hasExited())
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    // There is nothing left to kill here, so the test expects false, and the outcome must still
    // arrive on the reads that follow.
    run.killed = co_await wrapper.cancel(taskId);
    co_await ++it;
    while (it != stream.end()) {
        run.events << *it;
        co_await ++it;
    }
    co_return run;
}

// Returns getInfo's failure as text (through TestSupport::failureOf), in the same toString form
// the rows compare against.
QString infoError(YtDlpWrapper &wrapper, const QString &url)
{
    return TestSupport::failureOf(wrapper.getInfo(url));
}

} // namespace

class TestYtDlpWrapper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void informationOfADirectClip();
    void informationFailures_data();
    void informationFailures();
    void downloadReportsProgressAndTheFinishedFile();
    void commandLineEnvironmentAndFolder();
    void downloadThatFailsEndsFailed_data();
    void downloadThatFailsEndsFailed();
    void toolThatCannotRun();
    void setUpFailureIsOneFailedEvent();
    void cancelEndsTheStreamAndTheProcess();
    void cancelAfterTheToolEndedKeepsTheOutcome();
    void temporaryFolderKeepsPartialFilesApart();

private:
    // One local site serves every test; its outputRoot() and home() are also used as scratch
    // folders.
    std::unique_ptr<LoopbackSite> _site;
    // Initialized once with the real yt-dlp. Tests that need a different tool setup build their
    // own wrapper.
    std::unique_ptr<YtDlpWrapper> _wrapper;
};

void TestYtDlpWrapper::initTestCase()
{
    _site = std::make_unique<LoopbackSite>();
    _wrapper = std::make_unique<YtDlpWrapper>();
    await(_wrapper->initialize());
    QVERIFY(_wrapper->ytDlpPath());
    QVERIFY2(_wrapper->version() && !_wrapper->version()->isEmpty(), "yt-dlp --version gave nothing");
}

void TestYtDlpWrapper::informationOfADirectClip()
{
    // The generic extractor on a direct file gives the file name without its extension as both id
    // and title, and exactly one format.
    const VideoInfo info = await(_wrapper->getInfo(_site->url("/clip.mp4")));
    QCOMPARE(info.id, QStringLiteral("clip"));
    QCOMPARE(info.title, QStringLiteral("clip"));
    QCOMPARE(info.extractor, QStringLiteral("generic"));
    QCOMPARE(info.webpageUrl, _site->url("/clip.mp4"));
    QCOMPARE(info.formats.size(), 1);
    QCOMPARE(info.formats[0].ext, QStringLiteral("mp4"));
    QVERIFY(!info.isPlaylist);
}

void TestYtDlpWrapper::informationFailures_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("contains");
    // Columns: the URL (a site path when it starts with '/', otherwise passed verbatim), the
    // prefix the error must start with, and text it must contain.
    QTest::newRow("not found") << "/missing.mp4" << "YtDlpException: Failed to get video info: " << "HTTP Error 404";
    // One JSON document per entry: not one document as a whole.
    QTest::newRow("playlist page") << "/page.html" << "YtDlpException: Failed to parse video info: JsonFormatException: not valid JSON"
                                   << "parse error";
    // Addresses that look like options stay addresses.
    QTest::newRow("dash J") << "-J" << "YtDlpException: Failed to get video info: " << "'-J' is not a valid URL";
    QTest::newRow("dash dash version") << "--version" << "YtDlpException: Failed to get video info: "
                                       << "'--version' is not a valid URL";
}

void TestYtDlpWrapper::informationFailures()
{
    QFETCH(QString, url);
    QFETCH(QString, prefix);
    QFETCH(QString, contains);
    // Paths become site URLs; anything else reaches the wrapper as is, so option-like strings are
    // tested unchanged.
    const QString error = infoError(*_wrapper, url.startsWith('/') ? _site->url(url) : url);
    QVERIFY2(error.startsWith(prefix), qPrintable(error));
    QVERIFY2(error.contains(contains), qPrintable(error));

    // Each row also checks that a wrapper whose initialize() never ran fails at once with the
    // fixed message.
    YtDlpWrapper uninitialised;
    QCOMPARE(infoError(uninitialised, _site->url("/clip.mp4")), QStringLiteral("YtDlpException: yt-dlp is not available"));
}

void TestYtDlpWrapper::downloadReportsProgressAndTheFinishedFile()
{
    // Configuration files that would run a command after the download: one in the folder the
    // application runs in, one in the user's configuration. Neither is read.
    const QString marker = _site->outputRoot() + QStringLiteral("/config-was-read");
    // The --exec line would create the marker file. Its absence at the end shows that neither
    // configuration file took effect.
    const QByteArray exec = "--exec \"touch " + marker.toUtf8() + "\"\n";
    TestSupport::writeFile(_site->outputRoot() + QStringLiteral("/yt-dlp.conf"), exec);
    TestSupport::writeFile(_site->home().configHome() + QStringLiteral("/yt-dlp/config"), exec);

    // A relative template means the application's folder, even though yt-dlp runs elsewhere.
    const QString previous = QDir::currentPath();
    // The working directory moves to outputRoot, so the relative template must resolve there.
    QVERIFY(QDir::setCurrent(_site->outputRoot()));
    const Run run = await(listen(*_wrapper, _site->url("/clip.mp4"), QStringLiteral("relative/%(title)s.%(ext)s"),
                                 DownloadOptions(), QStringLiteral("task-ok")));
    // Restored before any check, so a failing check below does not leave the process in
    // outputRoot.
    QDir::setCurrent(previous);

    // "relative/%(title)s.%(ext)s" with title "clip" and ext "mp4" gives
    // outputRoot/relative/clip.mp4.
    const QString expectedFile = _site->outputRoot() + QStringLiteral("/relative/clip.mp4");
    QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
    // Needs at least the completed event plus a downloading event before it, which are checked
    // below.
    QVERIFY(run.events.size() >= 3);
    const DownloadProgress &last = run.events.last();
    QVERIFY(last.status == DownloadStatus::completed);
    QCOMPARE(last.progress, 1.0);
    QCOMPARE(last.filename, expectedFile);
    QVERIFY(QFileInfo(expectedFile).size() > 0);
    // The progress events before it carry the file being written.
    const DownloadProgress &beforeLast = run.events[run.events.size() - 2];
    QVERIFY(beforeLast.status == DownloadStatus::downloading);
    QCOMPARE(beforeLast.filename, expectedFile);
    // "of 27.52KiB": the size to two decimals of a KiB.
    QVERIFY(beforeLast.totalBytes && qAbs(*beforeLast.totalBytes - QFileInfo(expectedFile).size()) <= 6);
    QVERIFY(!_wrapper->isTracking(QStringLiteral("task-ok")));
    // QTRY_COMPARE polls, because the process count is allowed to reach zero a little after the
    // stream ends.
    QTRY_COMPARE(_wrapper->processManager().activeCount(), 0);
    QVERIFY(!QFile::exists(marker));
}

void TestYtDlpWrapper::commandLineEnvironmentAndFolder()
{
    // A stand-in that writes down how it was started, then fails like the tool does.
    TestHome home;
    // With the system's programs hidden, initialize() can only find the script written below.
    home.hideSystemTools();
    const QString tool = home.binDirectory() + QStringLiteral("/yt-dlp");
    const QString log = home.path() + QStringLiteral("/started.log");
    // The script writes its working directory, then PYTHONUNBUFFERED, then each argument, one per
    // line. It then prints an ERROR line and exits 1.
    TestSupport::writeFile(tool, "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$PYTHONUNBUFFERED\" \"$@\" > '" + log.toUtf8() +
                                     "'\necho 'ERROR: stand-in'\nexit 1\n",
                           true);
    // Reads the latest run only, since the script overwrites the log with '>'. It returns an empty
    // list when nothing ran.
    const auto started = [&log]() {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };
    YtDlpWrapper wrapper;
    await(wrapper.initialize());
    // The expected working directory of the tool: the temporary directory, not the output folder.
    const QString folder = PlatformPaths::getTempDirectory();

    DownloadOptions options;
    options.downloadSubtitles = true;
    // The URL "-J" must arrive after "--", so yt-dlp takes it as an address. downloadSubtitles
    // adds the subtitle flags.
    const Run run = await(listen(wrapper, QStringLiteral("-J"), QStringLiteral("/out/%(title)s.%(ext)s"), options,
                                 QStringLiteral("t4")));
    // The failure text is the script's ERROR line without its "ERROR: " prefix.
    QCOMPARE(run.events.last().error, QStringLiteral("stand-in"));
    // Expected order: the fixed flags, -o with the template, the title replacements, the format,
    // the subtitle flags, thumbnail embedding, then "--" and the URL last.
    QCOMPARE(started(),
             QStringList({folder, "1", "--ignore-config", "--newline", "--progress", "-o", "/out/%(title)s.%(ext)s"})
                 << YtDlpWrapper::titleReplacements()
                 << QStringList({"-f", "bestvideo+bestaudio/best", "--write-subs", "--write-auto-subs", "--sub-langs",
                                 "ko,en", "--embed-thumbnail", "--", "-J"}));

    // getInfo runs with -j --no-download --no-warnings, and "--" also guards "--exec=x" there.
    QVERIFY(infoError(wrapper, QStringLiteral("--exec=x")).startsWith("YtDlpException: Failed to get video info: "));
    QCOMPARE(started(), (QStringList{folder, "1", "--ignore-config", "-j", "--no-download", "--no-warnings", "--", "--exec=x"}));
}

void TestYtDlpWrapper::downloadThatFailsEndsFailed_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("error");
    QTest::newRow("not found") << "/missing.mp4" << "HTTP Error 404";
    // {marker} is replaced by a path under outputRoot. If yt-dlp parsed the address as --exec, the
    // marker file would appear.
    QTest::newRow("option-like address") << "--exec=touch {marker}" << "is not a valid URL";
}

void TestYtDlpWrapper::downloadThatFailsEndsFailed()
{
    QFETCH(QString, url);
    QFETCH(QString, error);
    const QString marker = _site->outputRoot() + QStringLiteral("/marker");
    url.replace(QStringLiteral("{marker}"), marker);
    const Run run = await(listen(*_wrapper, url.startsWith('/') ? _site->url(url) : url,
                                 _site->outputRoot() + QStringLiteral("/failed/%(title)s.%(ext)s"), DownloadOptions(),
                                 QStringLiteral("task-failed")));
    // Failures come as a failed event, not an exception, so run.error stays empty.
    QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
    QVERIFY(!run.events.isEmpty());
    for (const DownloadProgress &event : run.events)
        QVERIFY(event.status != DownloadStatus::completed);
    const DownloadProgress &last = run.events.last();
    QVERIFY(last.status == DownloadStatus::failed);
    // value_or gives the failure message something to print when the event has no error.
    QVERIFY2(last.error && last.error->contains(error), qPrintable(last.error.value_or("none")));
    QVERIFY(!QFile::exists(marker));
    QVERIFY(!_wrapper->isTracking(QStringLiteral("task-failed")));
}

void TestYtDlpWrapper::toolThatCannotRun()
{
    // Never initialized: download() throws before yielding, so there are no events.
    YtDlpWrapper uninitialised;
    Run run = await(listen(uninitialised, _site->url("/clip.mp4"), _site->outputRoot() + "/x/%(title)s.%(ext)s",
                           DownloadOptions(), QStringLiteral("t1")));
    QCOMPARE(run.error, QStringLiteral("YtDlpException: yt-dlp is not available"));
    QVERIFY(run.events.isEmpty());

    // Found at start-up, gone when the download starts.
    TestHome home;
    home.hideSystemTools();
    const QString tool = home.binDirectory() + QStringLiteral("/yt-dlp");
    // The script only prints a version line, which is enough for initialize() to accept it.
    TestSupport::writeFile(tool, "#!/bin/sh\necho 2099.01.01\n", true);
    YtDlpWrapper vanishing;
    await(vanishing.initialize());
    QCOMPARE(vanishing.ytDlpPath(), tool);
    QCOMPARE(vanishing.version(), QStringLiteral("2099.01.01"));
    // The path stays cached after removal, so the start fails, the stream throws, and the task is
    // never tracked.
    QVERIFY(QFile::remove(tool));
    run = await(listen(vanishing, _site->url("/clip.mp4"), _site->outputRoot() + "/x/%(title)s.%(ext)s",
                       DownloadOptions(), QStringLiteral("t2")));
    QVERIFY2(run.error.startsWith(QStringLiteral("start failed: ")), qPrintable(run.error));
    QVERIFY(run.events.isEmpty());
    QVERIFY(!vanishing.isTracking(QStringLiteral("t2")));
    // A cancel for a task that is not tracked answers false.
    QCOMPARE(await(vanishing.cancel(QStringLiteral("t2"))), false);

    // Not installed: no path, and the failures say so.
    ToolLocator::standard().clearCache();
    YtDlpWrapper none;
    await(none.initialize());
    QVERIFY(!none.ytDlpPath());
    QCOMPARE(infoError(none, _site->url("/clip.mp4")), QStringLiteral("YtDlpException: yt-dlp is not available"));
}

void TestYtDlpWrapper::setUpFailureIsOneFailedEvent()
{
    // The temporary folder, where yt-dlp runs, cannot be made below a plain file.
    TestHome home;
    TestSupport::writeFile(home.path() + QStringLiteral("/blocked"), "not a folder");
    // XDG_DATA_HOME points at a plain file, so creating the folder below it fails.
    home.setEnv("XDG_DATA_HOME", home.path() + QStringLiteral("/blocked"));
    const Run run = await(listen(*_wrapper, _site->url("/clip.mp4"), _site->outputRoot() + "/y/%(title)s.%(ext)s",
                                 DownloadOptions(), QStringLiteral("t3")));
    QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
    // Exactly one failed event and no exception.
    QCOMPARE(run.events.size(), 1);
    QVERIFY(run.events[0].status == DownloadStatus::failed);
    QVERIFY2(run.events[0].error->startsWith(QStringLiteral("Cannot create directory: ")), qPrintable(*run.events[0].error));
    QVERIFY(!_wrapper->isTracking(QStringLiteral("t3")));
    // getInfo needs the same folder and reports the same error behind its own prefix.
    QVERIFY(infoError(*_wrapper, _site->url("/clip.mp4")).startsWith("YtDlpException: Failed to get video info: Cannot create directory: "));
}

void TestYtDlpWrapper::cancelEndsTheStreamAndTheProcess()
{
    // The slow clip lasts long enough for a mid-download event; the final true makes listen()
    // cancel there.
    const Run run = await(listen(*_wrapper, _site->url("/slow.mp4"), _site->outputRoot() + "/slow/%(title)s.%(ext)s",
                                 DownloadOptions(), QStringLiteral("task-slow"), true));
    QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
    QVERIFY(run.eventsAtCancel > 0);
    QVERIFY(run.killed);
    // Nothing after the cancel, not even the final event.
    QCOMPARE(run.events.size(), run.eventsAtCancel);
    QVERIFY(!TestSupport::processAlive(run.pid));
    // No member of the tool's process group remains, so any child it started is gone too.
    QVERIFY(LoopbackSite::groupMembers(run.pid).isEmpty());
    QVERIFY(!_wrapper->isTracking(QStringLiteral("task-slow")));
    // Cancelling again, or cancelling an id that never started, answers false.
    QCOMPARE(await(_wrapper->cancel(QStringLiteral("task-slow"))), false);
    QCOMPARE(await(_wrapper->cancel(QStringLiteral("never-started"))), false);
}

void TestYtDlpWrapper::cancelAfterTheToolEndedKeepsTheOutcome()
{
    const QString folder = _site->outputRoot() + QStringLiteral("/ended");
    const Run run = await(cancelAfterTheToolEnded(*_wrapper, _site->url("/clip.mp4"), folder + "/%(title)s.%(ext)s",
                                                  QStringLiteral("task-ended")));
    // killed is false, yet the completed outcome with its file name is still delivered.
    QVERIFY(!run.killed);
    QVERIFY(run.events.last().status == DownloadStatus::completed);
    QCOMPARE(run.events.last().filename, folder + QStringLiteral("/clip.mp4"));
    QVERIFY(!_wrapper->isTracking(QStringLiteral("task-ended")));
}

void TestYtDlpWrapper::temporaryFolderKeepsPartialFilesApart()
{
    // downloadArguments with a temporary folder: "/out/%(title)s.%(ext)s" splits into -P home:/out
    // and a file-only -o "%(title)s.%(ext)s", and the folder goes to -P temp:. Default options add
    // no subtitle flags.
    QCOMPARE(YtDlpWrapper::downloadArguments(QStringLiteral("https://a.test/v"),
                                             QStringLiteral("/out/%(title)s.%(ext)s"), DownloadOptions(),
                                             QStringLiteral("/out/.work/parts")),
             QStringList({"--ignore-config", "--newline", "--progress", "-P", "home:/out", "-P",
                          "temp:/out/.work/parts", "-o", "%(title)s.%(ext)s"})
                 << YtDlpWrapper::titleReplacements()
                 << QStringList({"-f", "bestvideo+bestaudio/best", "--embed-thumbnail", "--", "https://a.test/v"}));

    // An extracted MP3 is made in the temporary folder and moved out when done.
    const QString folder = _site->outputRoot() + QStringLiteral("/moved");
    const QString parts = _site->outputRoot() + QStringLiteral("/moved-parts");
    // The audio preset turns tone.m4a into tone.mp3, and parts is passed as the temporary folder.
    const Run run = await(listen(*_wrapper, _site->url("/tone.m4a"), folder + "/%(title)s.%(ext)s",
                                 DownloadOptions::audioPreset(), QStringLiteral("task-moved"), false, parts));
    QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
    QVERIFY(run.events.last().status == DownloadStatus::completed);
    QCOMPARE(run.events.last().filename, folder + QStringLiteral("/tone.mp3"));
    // At least one event names a file directly under the parts folder, showing that the work
    // happened there.
    QVERIFY(std::any_of(run.events.cbegin(), run.events.cend(), [&parts](const DownloadProgress &event) {
        return event.filename && event.filename->startsWith(parts + QStringLiteral("/"));
    }));
    // The final folder ends up holding only the MP3: no partial or intermediate file is left
    // there.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"tone.mp3"});
}

QTEST_GUILESS_MAIN(TestYtDlpWrapper)
#include "tst_YtDlpWrapper.moc"
