/*
 * Drives the installation dialog offscreen over a real DependencyManager, with the three tools
 * served by a local test HTTP server and listed in a sources file that the catalog override
 * variable points to. init builds a fresh home, server and manager for each test, and cleanup
 * destroys them in reverse order, so no installed tool or override carries into the next test. The
 * three cases cover a full install, a 404 on the second download stopping the sequence, and a
 * dialog deleted mid-download whose late result goes unreported. Completion is counted through the
 * callback the dialog is given, which must run exactly once, on Close.
 */
#include "support/TestArchive.h"
#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "pages/window/InstallationDialog.h"
#include "providers/ToolInstallationProvider.h"
#include "services/DependencyManager.h"
#include "services/ToolSourceCatalog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using nlohmann::json;

// The dialog offscreen over the real installer, against an HTTP server on 127.0.0.1.
class TestInstallationDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void installsAllThree();
    void failingSecondStepStopsTheSequence();
    void resultAfterTheDialogIsGoneIsDropped();

private:
    // Serves the three tools and names them in the sources file; `failing` answers 404.
    void serveTools(const QString &failing = QString());
    // Where an installed tool is expected, under the platform tools directory; the checks below
    // read the installer's output here.
    QString toolPath(const QString &tool) const { return PlatformPaths::getToolsDirectory() + QLatin1Char('/') + tool; }

    std::unique_ptr<TestHome> _home;
    std::unique_ptr<TestHttpServer> _server;
    std::unique_ptr<DependencyManager> _manager;
};

namespace {

// Two minutes as the upper bound for a whole install over loopback; each QTRY polls until this
// passes and then fails.
constexpr int kInstallWaitMs = 120000;

// Looks a child up by object name and aborts the run with qFatal when it is absent, since every
// check after it would dereference null; this ties the tests to the dialog's object names.
template<typename T>
T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

} // namespace

void TestInstallationDialog::init()
{
    _home = std::make_unique<TestHome>();
    _server = std::make_unique<TestHttpServer>();
    _server->start();
    _manager = std::make_unique<DependencyManager>();
}

void TestInstallationDialog::cleanup()
{
    // Reverse of init, so the manager is destroyed before the server and home it was built over.
    _manager.reset();
    _server.reset();
    _home.reset();
}

void TestInstallationDialog::serveTools(const QString &failing)
{
    json sources = json::object();
    // ffmpeg and ffprobe are served zipped and yt-dlp as a bare file; each is a tiny shell script
    // that echoes its name, so installing it leaves an executable.
    for (const QString &tool : {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe"), QStringLiteral("yt-dlp")}) {
        const QByteArray program = "#!/bin/sh\necho " + tool.toUtf8() + "\n";
        const bool binary = tool == QLatin1String("yt-dlp");
        const QByteArray body = binary ? program : TestArchive::zip({TestArchive::Entry{tool, program}});
        const QString path = QStringLiteral("/dl/") + tool + (binary ? QString() : QStringLiteral(".zip"));
        // The failing tool keeps its catalog entry with URL and hash but is never put on the
        // server, so its request answers 404.
        if (tool != failing)
            _server->setFile(path, body);
        // The hash covers the body as served, which is the zip for ffmpeg and ffprobe rather than
        // the script inside it.
        sources[tool.toStdString()] = {
            {"url", _server->url(path).toStdString()},
            {"archive", binary ? "binary" : "zip"},
            {"sha256", QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().toStdString()}};
    }
    const QString file = _home->path() + QStringLiteral("/tool-sources.json");
    TestSupport::writeFile(file, QByteArray::fromStdString(sources.dump()));
    // Points ToolSourceCatalog at this file instead of its usual sources.
    _home->setEnv(ToolSourceCatalog::kOverrideVariable, file);
}

void TestInstallationDialog::installsAllThree()
{
    serveTools();
    int completions = 0;
    InstallationDialog dialog(_manager.get(), [&] { ++completions; });
    auto *close = child<QPushButton>(&dialog, "closeButton");
    auto *status = child<QLabel>(&dialog, "statusLabel");
    auto *progress = child<QProgressBar>(&dialog, "progressBar");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("필수 도구 설치"));
    QCOMPARE(status->text(), QStringLiteral("준비 중..."));
    QVERIFY(!close->isEnabled());

    // show starts the sequence: the status moves at once from the preparing text to the first
    // step's text.
    dialog.show();
    QCOMPARE(status->text(), QStringLiteral("FFmpeg 다운로드 중... (약 25MB)"));
    // No progress is known during a download: a busy indicator.
    QCOMPARE(progress->maximum(), 0);

    // Close stays disabled until the sequence ends, so its enabling is what the test waits for.
    QTRY_VERIFY_WITH_TIMEOUT(close->isEnabled(), kInstallWaitMs);
    QCOMPARE(status->text(), QStringLiteral("모든 설치가 완료되었습니다!"));
    QCOMPARE(progress->maximum(), 100);
    QCOMPARE(progress->value(), 100);
    QVERIFY(!child<QLabel>(&dialog, "errorLabel")->isVisible());
    // Each of the three tools must now exist and be executable.
    for (const char *tool : {"ffmpeg", "ffprobe", "yt-dlp"})
        QVERIFY2(ToolLocator::isExecutable(toolPath(QString::fromLatin1(tool))), tool);

    close->click();
    // The completion callback runs on Close, exactly once, and the dialog hides.
    QCOMPARE(completions, 1);
    QVERIFY(!dialog.isVisible());
}

void TestInstallationDialog::failingSecondStepStopsTheSequence()
{
    serveTools(QStringLiteral("ffprobe"));
    int completions = 0;
    InstallationDialog dialog(_manager.get(), [&] { ++completions; });
    auto *close = child<QPushButton>(&dialog, "closeButton");
    auto *error = child<QLabel>(&dialog, "errorLabel");
    dialog.show();

    // While installing neither Escape nor the window's close ends the dialog.
    dialog.reject();
    // Both attempts happen while the first download is running.
    dialog.close();
    QVERIFY(dialog.isVisible());
    QCOMPARE(completions, 0);

    QTRY_VERIFY_WITH_TIMEOUT(close->isEnabled(), kInstallWaitMs);
    // Only a prefix is compared, because the server's port changes from run to run.
    QVERIFY2(error->text().startsWith(QStringLiteral("설치 실패: 서버에 파일이 없습니다 (HTTP 404): http://127.0.0.1:")),
             qPrintable(error->text()));
    // curl's own words are kept for the curious, on hover.
    QVERIFY2(error->toolTip().contains(QStringLiteral("curl: (22)")), qPrintable(error->toolTip()));
    QVERIFY(error->isVisible());
    QVERIFY(!child<QLabel>(&dialog, "statusLabel")->isVisible());
    QVERIFY(!dialog.state()->isInstalling());
    // ffmpeg, installed before the failure, stays in place.
    QVERIFY(ToolLocator::isExecutable(toolPath(QStringLiteral("ffmpeg"))));
    QVERIFY(!QFile::exists(toolPath(QStringLiteral("yt-dlp"))));
    // yt-dlp comes third; zero hits show that the sequence stopped at the failure instead of
    // skipping past it.
    QCOMPARE(_server->hits(QStringLiteral("/dl/yt-dlp")), 0);

    close->click();
    // A failed run also reports completion once, on Close.
    QCOMPARE(completions, 1);
    QVERIFY(!dialog.isVisible());
}

void TestInstallationDialog::resultAfterTheDialogIsGoneIsDropped()
{
    serveTools();
    int completions = 0;
    auto *dialog = new InstallationDialog(_manager.get(), [&] { ++completions; });
    // QPointer becomes null when the state holder is destroyed, which shows that deleting the
    // dialog takes the provider with it.
    QPointer<ToolInstallationProvider> state = dialog->state();
    int changes = 0;
    connect(state, &ToolInstallationProvider::changed, this, [&] { ++changes; });
    dialog->show();
    // The changes counted up to show are the baseline; none may follow the delete.
    const int changesBeforeClose = changes;
    // Gone while the first download runs.
    delete dialog;
    QVERIFY(!state);

    // The step under way still finishes, but nothing after it runs and nobody is called.
    QTRY_VERIFY_WITH_TIMEOUT(ToolLocator::isExecutable(toolPath(QStringLiteral("ffmpeg"))), kInstallWaitMs);
    // A short pause after ffmpeg lands gives any following step time to start, so the zero counts
    // below carry weight.
    QTest::qWait(300);
    // ffprobe.zip is the second step's path; no hit means no further step ran.
    QCOMPARE(_server->hits(QStringLiteral("/dl/ffprobe.zip")), 0);
    QCOMPARE(changes, changesBeforeClose);
    QCOMPARE(completions, 0);
}

QTEST_MAIN(TestInstallationDialog)
#include "tst_InstallationDialog.moc"
