#include "core/plugin/PluginManager.h"
#include "integration/download/LoopbackSite.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "models/ConvertTask.h"
#include "models/DownloadTask.h"
#include "models/PluginManifest.h"
#include "pages/download/DownloadPage.h"
#include "pages/edit/EditPage.h"
#include "pages/plugins/PluginCard.h"
#include "pages/plugins/PluginPage.h"
#include "pages/settings/LogDialog.h"
#include "pages/window/MainWindow.h"
#include "providers/ConvertProvider.h"
#include "providers/DownloadProvider.h"
#include "providers/EditProvider.h"
#include "providers/FileListProvider.h"
#include "services/LogService.h"
#include "services/TaskQueueService.h"
#include "support/TestSupport.h"
#include "widgets/common/ToolBarButton.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

using TestSupport::await;
using TestSupport::shownToolTip;

namespace {

// Outside texts that Qt would take for HTML. The images name files that do not exist, so a
// regression shows as a failed check here, not as a window that reads from a device or a pipe.
const QString kTitle = QStringLiteral("<img src=\"/nonexistent/title.png\"><b>Bold</b> title");
const QString kUploader = QStringLiteral("<b>Uploader</b><img src=\"/nonexistent/uploader.png\">");
const QString kPluginName = QStringLiteral("<b>Plug</b>in");
const QString kPluginDescription = QStringLiteral("<img src=\"/nonexistent/plugin.png\"><a href=\"x\">read</a> me");
const QString kPluginFeature = QStringLiteral("<i>GPU</i>");
// A file name cannot hold "/": no closing tags, and the image names a relative path that does
// not exist either.
const QString kFileName = QStringLiteral("<b>clip <img src=nonexistent.png> & more.mp4");
const QString kBadAddress = QStringLiteral("<b>bold</b><img src=\"/nonexistent/address.png\">");
const QString kBlocker = QStringLiteral("<img src=nonexistent-folder.png><b>blocker");
const QString kLogMessage = QStringLiteral("<b>log</b> <img src=\"/nonexistent/log.png\"> line");

// The Edit screen's merge panel, the one with a list of files.
constexpr int kMergePanel = 4;

// The marked texts that reach tool tips (titles, paths) hold this tag, as is or escaped.
const QString kMark = QStringLiteral("<b>");

bool carriesMarkedText(const QString &tip)
{
    return tip.contains(kMark) || tip.contains(kMark.toHtmlEscaped());
}

// Every text given by a row of `model` under any role, to find the outside texts in.
QStringList rowTexts(const QAbstractItemModel *model, int row)
{
    QStringList texts;
    const QHash<int, QByteArray> roles = model->roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.key() == Qt::ToolTipRole)
            continue; // tool tips are checked as the view shows them
        const QVariant value = model->index(row, 0).data(it.key());
        if (value.typeId() == QMetaType::QString)
            texts << value.toString();
    }
    return texts;
}

} // namespace

// Titles, uploaders, plugin descriptions, file names, error texts and log lines come from
// outside; every screen shows them as written. The texts arrive through the real services (yt-dlp
// on a page served on 127.0.0.1, the plugin registry, ffprobe and ffmpeg on a file whose name holds
// markup), then every widget of the window is looked at.
class TestOutsideTextInWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyScreenShowsOutsideTextAsWritten();

private:
    void serveRegistry();
    // Every label with a text reads it as plain text, and a widget's tool tip holding outside text
    // shows it as written: the ones that do not, described; the labels' texts go to `labelTexts`.
    QStringList checkShownAsWritten(QWidget *root, QStringList *labelTexts);
    // The tool tip of each row, as the view shows it on a hover, shows outside text as written.
    void checkRowToolTips(QAbstractItemView *view);

    std::unique_ptr<LoopbackSite> _site;
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<QTemporaryDir> _files;
    QString _media;
};

void TestOutsideTextInWindow::initTestCase()
{
    _site = std::make_unique<LoopbackSite>();
    _home = std::make_unique<TestHome>();
    _files = std::make_unique<QTemporaryDir>();
    _media = _files->filePath(kFileName);
    TestMedia::make(_media);
    TestSupport::writeFile(_files->filePath(kBlocker), "a file where a folder would go");

    // yt-dlp's generic extractor reads the title and uploader of a page's JSON-LD video.
    const auto json = [](const QString &text) {
        return QString::fromStdString(nlohmann::json(text.toStdString()).dump());
    };
    const QString video = QStringLiteral("{\"@context\":\"https://schema.org\",\"@type\":\"VideoObject\",\"name\":%1,"
                                         "\"author\":{\"@type\":\"Person\",\"name\":%2},\"contentUrl\":%3}")
                              .arg(json(kTitle), json(kUploader), json(_site->url(QStringLiteral("/clip.mp4"))));
    const QString page = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>page</title>"
                                        "<script type=\"application/ld+json\">%1</script></head><body></body></html>")
                             .arg(video);
    _site->server().setFile(QStringLiteral("/marked.html"), page.toUtf8(), "text/html; charset=utf-8");
    serveRegistry();
    _home->setEnv(PluginManager::kRegistryUrlVariable, _site->url(QString()));
}

void TestOutsideTextInWindow::cleanupTestCase()
{
    _home.reset();
    _files.reset();
    _site.reset();
}

void TestOutsideTextInWindow::serveRegistry()
{
    PluginManifest manifest;
    manifest.id = QStringLiteral("marked");
    manifest.name = kPluginName;
    manifest.description = kPluginDescription;
    manifest.category = PluginCategory::other;
    manifest.executable = QStringLiteral("bin/tool");
    manifest.supportedPlatforms << QStringLiteral("linux") << QStringLiteral("macos");
    manifest.features << kPluginFeature;
    manifest.downloadUrl = _site->url(QStringLiteral("/marked.zip"));
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["plugins"] = nlohmann::ordered_json::array({manifest.toJson()});
    _site->server().setFile(QStringLiteral("/plugins.json"), QByteArray::fromStdString(document.dump()),
                            "application/json");
}

QStringList TestOutsideTextInWindow::checkShownAsWritten(QWidget *root, QStringList *labelTexts)
{
    QStringList misread;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->text().isEmpty()) {
            *labelTexts << label->text();
            if (label->textFormat() != Qt::PlainText)
                misread << QStringLiteral("label %1: %2").arg(label->objectName(), label->text());
        }
        const QString tip = widget->toolTip();
        if (!carriesMarkedText(tip))
            continue;
        // Escaped markup shows its tags; markup read as HTML loses them.
        const QString shown = shownToolTip(tip);
        if (!shown.contains(kMark))
            misread << QStringLiteral("tool tip of %1: %2 shows %3").arg(widget->objectName(), tip, shown);
    }
    return misread;
}

void TestOutsideTextInWindow::checkRowToolTips(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    QVERIFY(model && model->rowCount() > 0);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QRect rect = view->visualRect(model->index(row, 0));
        QVERIFY(rect.isValid());
        // A mark first, so a view that shows no tip is not credited with the previous one.
        QToolTip::showText(view->mapToGlobal(QPoint()), QStringLiteral("-"), view);
        const QPoint where(rect.left() + rect.width() / 3, rect.center().y());
        QHelpEvent help(QEvent::ToolTip, where, view->viewport()->mapToGlobal(where));
        QCoreApplication::sendEvent(view->viewport(), &help);
        const QString tip = QToolTip::text();
        if (!carriesMarkedText(tip))
            continue;
        const QString shown = shownToolTip(tip);
        QVERIFY2(shown.contains(kMark),
                 qPrintable(view->objectName() + QStringLiteral(": ") + tip + QStringLiteral(" shows ") + shown));
    }
    QToolTip::hideText();
}

void TestOutsideTextInWindow::everyScreenShowsOutsideTextAsWritten()
{
    AppStartup::Options options = AppStartup::Options::buildOnly();
    options.initializeDownloads = true;
    std::unique_ptr<AppContext> context = await(AppStartup::run(options));
    MainWindow window(*context);
    window.resize(1400, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Convert and Queue: the file, probed by ffprobe, in the file list and converted by ffmpeg.
    await(context->provider<FileListProvider>().addFiles(QStringList(_media)));
    QTRY_VERIFY_WITH_TIMEOUT(context->provider<FileListProvider>().files().size() == 1 &&
                                 context->provider<FileListProvider>().files().front().mediaInfo.has_value(),
                             60000);
    QCOMPARE(await(context->provider<ConvertProvider>().enqueueFiles(QStringList(_media))), 1);
    // Edit: the same file being edited and in the merge list.
    window.setCurrentSection(MainWindow::edit);
    context->provider<EditProvider>().setCurrentFile(_media);
    context->provider<EditProvider>().addMergeFiles(QStringList(_media));

    // Download: a refused address, whose error quotes it.
    window.setCurrentSection(MainWindow::download);
    QVERIFY(qobject_cast<DownloadPage *>(window.screen(MainWindow::download)));
    DownloadProvider &downloads = context->provider<DownloadProvider>();
    downloads.setUrl(kBadAddress);
    await(downloads.fetchVideoInfo());
    QVERIFY(downloads.errorMessage().has_value());
    QVERIFY2(downloads.errorMessage()->contains(kBadAddress), qPrintable(*downloads.errorMessage()));
    QStringList labels;
    QStringList misread = checkShownAsWritten(&window, &labels);
    QVERIFY2(misread.isEmpty(), qPrintable(misread.join(QLatin1Char('\n'))));
    QVERIFY2(labels.contains(*downloads.errorMessage()), qPrintable(labels.join(QLatin1Char('\n'))));

    // ... then a page whose video has a marked title and uploader. Its download is refused first
    // (a file of a marked name is where its folder would go), then fails: the page is gone when
    // yt-dlp asks again, and yt-dlp's error quotes its "<HTTPError 404: 'Not Found'>".
    downloads.setUrl(_site->url(QStringLiteral("/marked.html")));
    await(downloads.fetchVideoInfo());
    QVERIFY2(downloads.videoInfo(), qPrintable(downloads.errorMessage().value_or(QString())));
    QCOMPARE(downloads.videoInfo()->title, kTitle);
    downloads.setOutputDirectory(_files->filePath(kBlocker) + QStringLiteral("/inside"));
    QVERIFY(!await(downloads.startDownload()));
    QVERIFY2(downloads.errorMessage().value_or(QString()).contains(kBlocker),
             qPrintable(downloads.errorMessage().value_or(QString())));
    misread = checkShownAsWritten(&window, &labels);
    QVERIFY2(misread.isEmpty(), qPrintable(misread.join(QLatin1Char('\n'))));
    QVERIFY2(labels.contains(*downloads.errorMessage()), qPrintable(labels.join(QLatin1Char('\n'))));

    TestHttpServer::Route gone;
    gone.status = 404;
    gone.body = "gone";
    _site->server().setRoute(QStringLiteral("/marked.html"), gone);
    downloads.setOutputDirectory(_files->filePath(QStringLiteral("<b>downloads")));
    std::shared_ptr<DownloadTask> failed = await(downloads.startDownload());
    QVERIFY2(failed, qPrintable(downloads.errorMessage().value_or(QString())));
    QTRY_VERIFY_WITH_TIMEOUT(failed->status() == DownloadTaskStatus::failed, 120000);
    QVERIFY2(failed->error().value_or(QString()).contains(QLatin1Char('<')),
             qPrintable(failed->error().value_or(QString())));
    // A log line of our own making, beside what the activity log recorded of the failure.
    context->logService->add(LogLevel::error, LogCategory::ytdlp, kLogMessage, std::nullopt, _media, kTitle);

    // Plugins: the registry's entry.
    window.setCurrentSection(MainWindow::plugins);
    auto *plugins = qobject_cast<PluginPage *>(window.screen(MainWindow::plugins));
    QTRY_VERIFY_WITH_TIMEOUT(plugins->card(QStringLiteral("marked")), 60000);

    // The conversion has ended (its row keeps the file's name either way).
    const auto ended = [&] {
        const QList<std::shared_ptr<ConvertTask>> tasks = context->taskQueue->allTasks();
        return !tasks.isEmpty() && std::all_of(tasks.cbegin(), tasks.cend(), [](const auto &task) {
            return task->status() == TaskStatus::completed || task->status() == TaskStatus::failed;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(ended(), 120000);
    window.setCurrentSection(MainWindow::queue);
    window.setCurrentSection(MainWindow::settings);
    window.screen(MainWindow::settings)->findChild<QPushButton *>(QStringLiteral("showLogsButton"))->click();
    auto *logs = window.findChild<LogDialog *>(QStringLiteral("logDialog"));
    QVERIFY(logs);
    QTRY_VERIFY(logs->isVisible());

    labels.clear();
    misread = checkShownAsWritten(&window, &labels);
    QVERIFY2(misread.isEmpty(), qPrintable(misread.join(QLatin1Char('\n'))));
    const QString all = labels.join(QLatin1Char('\n'));
    for (const QString &text : {kTitle, kUploader, kPluginName, kPluginDescription, kPluginFeature})
        QVERIFY2(all.contains(text), qPrintable(text + QStringLiteral(" is on no label:\n") + all));

    // Item views: the models hand out the texts as they are (the rows paint them as plain text),
    // and a row's tool tip shows them as written.
    QStringList rows;
    const auto checkViews = [&](QWidget *screen) {
        for (QAbstractItemView *view : screen->findChildren<QAbstractItemView *>()) {
            if (!view->isVisibleTo(screen) || !view->model() || view->model()->rowCount() == 0)
                continue;
            for (int row = 0; row < view->model()->rowCount(); ++row)
                rows << rowTexts(view->model(), row);
            checkRowToolTips(view);
            if (QTest::currentTestFailed())
                return;
        }
    };
    checkViews(logs);
    for (int section : {MainWindow::convert, MainWindow::edit, MainWindow::download, MainWindow::queue}) {
        window.setCurrentSection(section);
        if (section == MainWindow::edit)
            qobject_cast<EditPage *>(window.screen(section))->setPanelIndex(kMergePanel);
        checkViews(window.screen(section));
        if (QTest::currentTestFailed())
            return;
    }
    const QString fileName = QFileInfo(_media).fileName();
    for (const QString &text : {fileName, _media, kLogMessage, *failed->error()})
        QVERIFY2(rows.contains(text),
                 qPrintable(text + QStringLiteral(" is in no row:\n") + rows.join(QLatin1Char('\n'))));
    QVERIFY2(!rows.join(QLatin1Char('\n')).contains(QStringLiteral("&lt;")),
             "a model escaped what its rows paint as plain text");

    logs->close();
    window.close();
}

QTEST_MAIN(TestOutsideTextInWindow)
#include "tst_OutsideTextInWindow.moc"
