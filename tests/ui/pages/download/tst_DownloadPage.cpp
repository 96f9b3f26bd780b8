/*
 * Tests the Download screen end to end over a context built by AppStartup, with a LoopbackSite
 * serving clips and a generated PNG thumbnail. Per test, init creates a TestHome for the
 * environment and a MethodChannel whose handler answers every native folder-dialog call with
 * _dialogAnswer or an error. It also routes file: URLs from QDesktopServices to an OpenRecorder.
 * Tests that need the page call makePage after adjusting the environment, then drive the URL
 * field, buttons and list rows and wait with QTRY for asynchronous results. cleanup cancels every
 * download and waits for all runs to end before destroying page, context, dialog, channel and home
 * in that order. A few tests use DownloadFormatSelector, DownloadInfoCard or the delegate's static
 * text functions directly, without a page.
 */
#include "models/DownloadTask.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"
#include "integration/download/LoopbackSite.h"
#include "core/platform/MethodChannel.h"
#include "core/platform/NativeFileDialog.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "models/DownloadOptions.h"
#include "pages/download/ChoiceRow.h"
#include "pages/download/DownloadFormatSelector.h"
#include "pages/download/DownloadInfoCard.h"
#include "pages/download/DownloadPage.h"
#include "pages/download/DownloadTaskDelegate.h"
#include "providers/DownloadProvider.h"
#include "providers/DownloadTaskListModel.h"
#include "services/DownloadService.h"
#include "services/DownloadWorkFolder.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ToolBarButton.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

using TestSupport::await;

// Stands in for the desktop: records what the list asked it to open.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    // Each URL handed to the desktop, in call order; init clears it so each test starts empty.
    QList<QUrl> opened;
public slots:
    // It must stay a slot: QDesktopServices calls it by the name open given to setUrlHandler.
    void open(const QUrl &url) { opened << url; }
};

// The Download screen offscreen over the real state holder and download service; downloads run
// the real yt-dlp against a site on 127.0.0.1.
class TestDownloadPage : public QObject {
    Q_OBJECT
private slots:
    // One site serves every test; it is created once here and reset in cleanupTestCase.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyAddressAsksForOne();
    void outputFolderStartsInDownloads();
    void noHomeLeavesTheFolderEmpty();
    void chooseAsksForAFolder();
    void pasteFillsTheAddressAndKeepsTheInformation();
    void qualityAfterFormatClearsTheFormat();
    void newFetchClearsTheFormatKeepsTheQuality();
    void subtitlesOffStillEmbeds();
    void formatSelectorGroupsAndSorts();
    void infoCardLoadsTheThumbnail();
    void filmIconOnlyForAFailedThumbnail_data();
    void filmIconOnlyForAFailedThumbnail();
    void formatLines_data();
    void formatLines();
    void downloadRunsToTheEndAndOpensItsFile();
    void audioOnlyUsesTheAudioPreset();
    void rowCrossCancelsADownload();
    void rowsOfOnePageTellWhatWasAsked();
    void folderChooserFailureIsShown();
    void rowRateText_data();
    void rowRateText();

private:
    // Must run after any TestHome changes in a test, because the start-up step reads the
    // environment, for example to pick the output folder.
    void makePage();
    void fetch(const QString &url);
    QPushButton *button(const char *name) const;
    QString errorText() const;
    // Clicks a part of the row of `taskId` where a user would.
    void clickRow(const QString &taskId, DownloadTaskDelegate::Part part);

    // Lives across all tests, unlike the members below, which init and makePage recreate for each
    // test.
    std::unique_ptr<LoopbackSite> _site;
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<AppContext> _context;
    std::unique_ptr<MethodChannel> _channel;
    std::unique_ptr<NativeFileDialog> _dialog;
    std::unique_ptr<DownloadPage> _page;
    // cleanup deletes these buttons itself with qDeleteAll before resetting the page.
    QList<QWidget *> _toolBar;
    // Points into _context, so it is only usable between makePage and the context's reset in
    // cleanup.
    DownloadProvider *_provider = nullptr;
    // A null QVariant is what chooseAsksForAFolder uses for a choice the user cancelled.
    QVariant _dialogAnswer;
    // The host answers the folder chooser with an error instead.
    bool _dialogFails = false;
    OpenRecorder _desktop;
};

void TestDownloadPage::initTestCase()
{
    _site = std::make_unique<LoopbackSite>();
    // A thumbnail for the information card.
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    _site->server().setFile(QStringLiteral("/thumb.png"), png, "image/png");
}

void TestDownloadPage::cleanupTestCase()
{
    // The site is torn down explicitly here at the end of the whole test case.
    _site.reset();
}

void TestDownloadPage::init()
{
    _home = std::make_unique<TestHome>();
    // The channel takes the dialog's own channel name, so calls made by NativeFileDialog reach the
    // handler below.
    _channel = std::make_unique<MethodChannel>(QString::fromLatin1(NativeFileDialog::kChannelName));
    // Reset before the handler is installed so a failure requested in one test never leaks into
    // the next.
    _dialogFails = false;
    // The handler ignores which method was called and answers every call, either with an error
    // carrying the text Panel failed or with the current _dialogAnswer.
    _channel->setMethodCallHandler([this](const MethodCall &, const MethodReply &reply) {
        if (_dialogFails)
            reply.error(QStringLiteral("panel"), QStringLiteral("Panel failed"), QStringLiteral("no window"));
        else
            reply.success(_dialogAnswer);
    });
    _dialog = std::make_unique<NativeFileDialog>(*_channel);
    // File URLs opened by the page land in _desktop.opened instead of reaching the real desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &_desktop, "open");
    _desktop.opened.clear();
}

void TestDownloadPage::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // _context is null when a test never called makePage, and then there is nothing to cancel.
    // Otherwise the service must be emptied of active tasks and of runs still under way, up to 30
    // s each, before the context the runs depend on is destroyed.
    if (_context) {
        await(_context->downloadService->cancelAll());
        QTRY_VERIFY_WITH_TIMEOUT(_context->downloadService->activeTasks().isEmpty(), 30000);
        // A cancelled task shows as such at once; its run ends when its tool has.
        QTRY_COMPARE_WITH_TIMEOUT(_context->downloadService->runsUnderWay(), 0, 30000);
    }
    // The page goes before the context and the dialog it was given, and the dialog before the
    // channel it wraps.
    qDeleteAll(_toolBar);
    _toolBar.clear();
    _page.reset();
    _context.reset();
    _dialog.reset();
    _channel.reset();
    _home.reset();
}

// buildOnly keeps start-up minimal; only the downloads part is switched on, and await blocks until
// the asynchronous start-up has produced the context.
void TestDownloadPage::makePage()
{
    // yt-dlp is found by the start-up step; the others are not needed here.
    AppStartup::Options options = AppStartup::Options::buildOnly();
    options.initializeDownloads = true;
    _context = await(AppStartup::run(options));
    _provider = &_context->provider<DownloadProvider>();
    // The page is given the provider taken from the context and the test's dialog, so folder
    // choices go through the MethodChannel handler.
    _page = std::make_unique<DownloadPage>(*_provider, _dialog.get());
    _toolBar = _page->toolBarButtons();
    _page->resize(1000, 800);
    _page->show();
    // Waiting for exposure makes the isVisible checks in the tests meaningful for this offscreen
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
}

void TestDownloadPage::fetch(const QString &url)
{
    // Selecting all first makes the typed address replace any earlier one, so a second fetch
    // starts from a clean field.
    _page->urlField()->setFocus();
    _page->urlField()->selectAll();
    QTest::keyClicks(_page->urlField(), url);
    QTest::keyClick(_page->urlField(), Qt::Key_Return);
    // Loading must be true as soon as Return is handled, with the loading widget shown; only then
    // does the helper wait up to 120 s for it to end.
    QVERIFY(_provider->isLoading());
    QVERIFY(_page->findChild<QWidget *>("downloadLoading")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!_provider->isLoading(), 120000);
    // On failure the provider's error message is printed, or an empty string when it has none.
    QVERIFY2(_provider->videoInfo(), qPrintable(_provider->errorMessage().value_or(QString())));
    QVERIFY(_page->infoCard()->isVisible());
}

QPushButton *TestDownloadPage::button(const char *name) const
{
    // Returns null when no push button on the page has that object name.
    return _page->findChild<QPushButton *>(QString::fromLatin1(name));
}

QString TestDownloadPage::errorText() const
{
    auto *box = _page->findChild<QWidget *>("downloadError");
    // An empty string means the error box is hidden, which is what the tests compare against
    // QString() to assert that no message is shown.
    return box->isVisible() ? _page->findChild<QLabel *>("downloadErrorText")->text() : QString();
}

void TestDownloadPage::clickRow(const QString &taskId, DownloadTaskDelegate::Part part)
{
    QListView *list = _page->taskList();
    // rowOf maps the task id to its current row, so the click follows the row even if others were
    // added before it.
    const QModelIndex index = _page->taskModel()->index(_page->taskModel()->rowOf(taskId));
    const QRect row = list->visualRect(index);
    // Part::none clicks 60 px in from the row's left edge at mid height; any other part clicks the
    // centre of the rectangle the delegate reports for it.
    const QPoint where = part == DownloadTaskDelegate::Part::none ? QPoint(row.left() + 60, row.center().y())
                                                                  : DownloadTaskDelegate::partRect(row, part).center();
    // Mouse events of a QListView are delivered to its viewport, so the click goes there with
    // viewport coordinates from visualRect.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
}

void TestDownloadPage::emptyAddressAsksForOne()
{
    makePage();
    // Return on an empty field shows the address message at once.
    QTest::keyClick(_page->urlField(), Qt::Key_Return);
    QCOMPARE(errorText(), QStringLiteral("URL을 입력하세요"));
    // Any change of the address takes the message away.
    QTest::keyClicks(_page->urlField(), QStringLiteral("h"));
    QCOMPARE(errorText(), QString());

    // The audio download names both things it needs.
    _page->urlField()->clear();
    // After clearing, the audio button gives the combined message; QTRY is used because that
    // message arrives asynchronously.
    QTest::mouseClick(button("downloadAudioOnly"), Qt::LeftButton);
    QTRY_COMPARE(errorText(), QStringLiteral("URL과 출력 폴더를 확인하세요"));
}

void TestDownloadPage::outputFolderStartsInDownloads()
{
    // A HOME of /home/user must give the Downloads folder under it, shown in the label, with Start
    // enabled.
    _home->setEnv("HOME", QStringLiteral("/home/user"));
    makePage();
    QCOMPARE(_provider->outputDirectory(), QStringLiteral("/home/user/Downloads"));
    QCOMPARE(_page->findChild<ElidedLabel *>("downloadFolder")->text(), QStringLiteral("/home/user/Downloads"));
    QVERIFY(button("downloadStart")->isEnabled());
}

void TestDownloadPage::noHomeLeavesTheFolderEmpty()
{
    // Both variables are emptied through TestHome and then removed from the process, so the
    // start-up finds no home at all. The folder stays empty, the label shows its placeholder, both
    // start buttons are disabled, and a direct startDownload still refuses with the folder
    // message.
    _home->setEnv("HOME", QString());
    _home->setEnv("USERPROFILE", QString());
    qunsetenv("HOME");
    qunsetenv("USERPROFILE");
    makePage();
    QCOMPARE(_provider->outputDirectory(), QString());
    QCOMPARE(_page->findChild<ElidedLabel *>("downloadFolder")->text(), QStringLiteral("다운로드 위치 선택"));
    QVERIFY(!button("downloadStart")->isEnabled());
    QVERIFY(!button("downloadAudioOnly")->isEnabled());
    _provider->setUrl(QStringLiteral("http://127.0.0.1/x"));
    QVERIFY(!await(_provider->startDownload()));
    QCOMPARE(_provider->errorMessage(), std::optional<QString>(QStringLiteral("출력 폴더를 선택하세요")));
}

void TestDownloadPage::chooseAsksForAFolder()
{
    makePage();
    const QString before = _provider->outputDirectory();
    _dialogAnswer = QVariant(); // cancelled
    QTest::mouseClick(button("downloadChooseFolder"), Qt::LeftButton);
    // A zero wait lets the dialog reply be handled before the folder is compared.
    QTest::qWait(0);
    QCOMPARE(_provider->outputDirectory(), before);
    // An answered path replaces the folder, which QTRY waits for because the reply is handled
    // asynchronously.
    _dialogAnswer = QStringLiteral("/media/films");
    QTest::mouseClick(button("downloadChooseFolder"), Qt::LeftButton);
    QTRY_COMPARE(_provider->outputDirectory(), QStringLiteral("/media/films"));
}

void TestDownloadPage::pasteFillsTheAddressAndKeepsTheInformation()
{
    makePage();
    fetch(_site->url(QStringLiteral("/clip.mp4")));
    // Emptying the folder after a successful fetch makes the next start fail, which puts the error
    // in place of the information card.
    _provider->setOutputDirectory(QString());
    QVERIFY(!await(_provider->startDownload()));
    QCOMPARE(errorText(), QStringLiteral("출력 폴더를 선택하세요"));
    QVERIFY(!_page->infoCard()->isVisible());

    QGuiApplication::clipboard()->setText(QStringLiteral("http://127.0.0.1/other"));
    // The first toolbar button pastes. Pasting fills the field and the provider's URL, clears the
    // error and brings back the card for the information already fetched, without starting a new
    // fetch.
    auto *paste = qobject_cast<ToolBarButton *>(_toolBar.first());
    paste->click();
    QCOMPARE(_page->urlField()->text(), QStringLiteral("http://127.0.0.1/other"));
    QCOMPARE(_provider->url(), QStringLiteral("http://127.0.0.1/other"));
    QCOMPARE(errorText(), QString());
    QVERIFY(_provider->videoInfo());
    QVERIFY(_page->infoCard()->isVisible());
    QVERIFY(!_provider->isLoading()); // pasting does not fetch
}

void TestDownloadPage::qualityAfterFormatClearsTheFormat()
{
    makePage();
    fetch(_site->url(QStringLiteral("/clip.mp4")));
    DownloadFormatSelector *selector = _page->formatSelector();
    // Choosing format 0 directly on the provider must set formatId in the options, and then none
    // of the first five recommended rows may be marked.
    _provider->selectFormat(QStringLiteral("0"));
    QCOMPARE(_provider->options().formatId, std::optional<QString>(QStringLiteral("0")));
    // No quality row is marked while a format is chosen.
    for (ChoiceRow *row : selector->rows(DownloadFormatSelector::recommendedTab).mid(0, 5))
        QVERIFY(!row->isSelected());

    auto *high = selector->findChild<ChoiceRow *>("quality_high");
    // Clicking a quality row clears the chosen format, sets that quality, marks the row, and makes
    // the yt-dlp arguments carry that quality's format selector.
    QTest::mouseClick(high, Qt::LeftButton);
    QVERIFY(!_provider->selectedFormatId());
    QVERIFY(_provider->options().quality == DownloadQuality::high);
    QVERIFY(high->isSelected());
    QVERIFY(_provider->options().toYtDlpArgs().contains(formatSelector(DownloadQuality::high)));
}

void TestDownloadPage::newFetchClearsTheFormatKeepsTheQuality()
{
    makePage();
    fetch(_site->url(QStringLiteral("/clip.mp4")));
    // Medium quality, then a format; the second fetch must clear the format but keep medium in the
    // options.
    QTest::mouseClick(_page->formatSelector()->findChild<ChoiceRow *>("quality_medium"), Qt::LeftButton);
    _provider->selectFormat(QStringLiteral("0"));
    fetch(_site->url(QStringLiteral("/tone.m4a")));
    QVERIFY(!_provider->selectedFormatId());
    QVERIFY(!_provider->options().formatId);
    QVERIFY(_provider->options().quality == DownloadQuality::medium);
    // The selector starts again from "best".
    QVERIFY(_page->formatSelector()->markedQuality() == DownloadQuality::best);
}

void TestDownloadPage::subtitlesOffStillEmbeds()
{
    makePage();
    fetch(_site->url(QStringLiteral("/clip.mp4")));
    // The subtitle box is only visible once more options are shown.
    QTest::mouseClick(button("downloadMoreOptions"), Qt::LeftButton);
    QVERIFY(_page->showsAdditionalOptions());
    auto *subtitles = _page->findChild<QCheckBox *>("downloadSubtitles");
    QVERIFY(subtitles->isVisible());
    // Turning subtitles on and then off again leaves subtitle embedding on, so --embed-subs stays
    // in the arguments. Thumbnail embedding starts checked and a click turns it off.
    subtitles->click();
    QVERIFY(_provider->options().downloadSubtitles);
    subtitles->click();
    QVERIFY(!_provider->options().downloadSubtitles);
    QVERIFY(_provider->options().embedSubtitles);
    QVERIFY(_provider->options().toYtDlpArgs().contains(QStringLiteral("--embed-subs")));

    auto *thumbnail = _page->findChild<QCheckBox *>("downloadEmbedThumbnail");
    QVERIFY(thumbnail->isChecked());
    thumbnail->click();
    QVERIFY(!_provider->options().embedThumbnail);
}

void TestDownloadPage::formatSelectorGroupsAndSorts()
{
    // Used directly, without a page or provider, so only setVideoInfo decides the rows.
    DownloadFormatSelector selector;
    VideoInfo info;
    info.title = QStringLiteral("t");
    auto video = [](const char *id, std::optional<qint64> height) {
        DownloadFormat f;
        f.formatId = QString::fromLatin1(id);
        f.ext = QStringLiteral("mp4");
        f.vcodec = QStringLiteral("avc1");
        f.acodec = QStringLiteral("none");
        f.height = height;
        return f;
    };
    auto audio = [](const char *id, std::optional<qint64> abr) {
        DownloadFormat f;
        f.formatId = QString::fromLatin1(id);
        f.ext = QStringLiteral("m4a");
        f.vcodec = QStringLiteral("none");
        f.acodec = QStringLiteral("mp4a");
        f.abr = abr;
        return f;
    };
    // Formats with no height all go under the one catch-all heading and still give one row each.
    info.formats = {video("a", std::nullopt), video("b", std::nullopt)};
    selector.setVideoInfo(info);
    QCOMPARE(selector.videoHeadings(), QStringList{QStringLiteral("기타")});
    QCOMPARE(selector.rows(DownloadFormatSelector::videoTab).size(), 2);

    // Headings run from the tallest height down, with the catch-all heading last. Rows keep their
    // input order within a height, so s stays before s2. Audio is sorted by abr from highest down,
    // with no abr last: 160, 64, then none.
    info.formats = {video("s", 360), video("x", std::nullopt), video("h", 1080), video("s2", 360), audio("lo", 64),
                    audio("none", std::nullopt), audio("hi", 160)};
    selector.setVideoInfo(info);
    QCOMPARE(selector.videoHeadings(), (QStringList{"1080p", "360p", "기타"}));
    QStringList videoOrder;
    for (ChoiceRow *row : selector.rows(DownloadFormatSelector::videoTab))
        videoOrder << row->objectName();
    QCOMPARE(videoOrder, (QStringList{"format_h", "format_s", "format_s2", "format_x"}));
    QStringList audioOrder;
    for (const DownloadFormat &format : DownloadFormatSelector::sortedAudioFormats(info))
        audioOrder << format.formatId;
    QCOMPARE(audioOrder, (QStringList{"hi", "lo", "none"}));

    // Choosing a format row reports it; its row alone is then marked.
    QSignalSpy chosen(&selector, &DownloadFormatSelector::formatSelected);
    // The first audio row is hi, the highest bitrate. Clicking it emits formatSelected exactly
    // once with that format.
    ChoiceRow *row = selector.rows(DownloadFormatSelector::audioTab).first();
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().value<DownloadFormat>().formatId, QStringLiteral("hi"));
    // Marking follows setSelectedFormatId rather than the click. Once hi is marked, the first
    // recommended row is no longer marked.
    selector.setSelectedFormatId(QStringLiteral("hi"));
    QVERIFY(row->isSelected());
    QVERIFY(!selector.rows(DownloadFormatSelector::recommendedTab).first()->isSelected()); // "최고 품질"
}

void TestDownloadPage::infoCardLoadsTheThumbnail()
{
    // Only a card is needed; shown so visibility checks on its children hold.
    DownloadInfoCard card;
    card.show();
    VideoInfo info;
    info.title = QStringLiteral("A clip");
    info.uploader = QStringLiteral("Someone");
    info.duration = std::chrono::seconds(65);
    info.viewCount = 15300;
    info.isPlaylist = true;
    info.playlistCount = 12;
    info.thumbnail = _site->url(QStringLiteral("/thumb.png"));
    QSignalSpy finished(&card, &DownloadInfoCard::thumbnailFinished);
    card.setVideoInfo(info);
    // The thumbnail loads asynchronously from the site; thumbnailFinished carries true on success
    // and is waited for up to 30 s.
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.takeFirst().first().toBool(), true);
    QVERIFY(card.showsThumbnail());
    QCOMPARE(card.titleText(), QStringLiteral("A clip"));
    QCOMPARE(card.findChild<QLabel *>("downloadPlaylist")->text(), QStringLiteral("플레이리스트: 12개 영상"));
    // The small-role labels are collected in findChildren order: 65 s reads as 1:05 and 15300
    // views as 15.3K.
    QStringList facts;
    for (QLabel *label : card.findChildren<QLabel *>())
        if (label->property("role") == QStringLiteral("small"))
            facts << label->text();
    QCOMPARE(facts, (QStringList{QStringLiteral("1:05"), QStringLiteral("15.3K 조회")}));

    // The next video, not a playlist, takes the list line away.
    info.isPlaylist = false;
    card.setVideoInfo(info);
    // The playlist label is hidden rather than removed, so findChild still finds it.
    QVERIFY(!card.findChild<QLabel *>("downloadPlaylist")->isVisible());
}

namespace {
// Whether the middle of the thumbnail area holds a mark (the film icon) rather than the box's
// one plain colour.
bool marksTheMiddle(const QLabel *thumbnail)
{
    // A missing pixmap counts as no mark.
    const QImage image = thumbnail->pixmap().toImage();
    if (image.isNull())
        return false;
    // The plain colour is sampled at one eighth of the width, at mid height, which lies outside
    // the centred square checked below. For 320x180 that is pixel (40, 90), and the square is 72
    // px wide from (124, 54) to (195, 125). Any pixel in it differing exactly from the plain
    // colour counts as a mark.
    const QColor plain = image.pixelColor(image.width() / 8, image.height() / 2);
    const QRect middle(image.width() / 2 - image.height() / 5, image.height() / 2 - image.height() / 5,
                       2 * image.height() / 5, 2 * image.height() / 5);
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            if (image.pixelColor(x, y) != plain)
                return true;
    return false;
}
} // namespace

void TestDownloadPage::filmIconOnlyForAFailedThumbnail_data()
{
    // Empty means no thumbnail; a value starting with / is a path on the loopback site; anything
    // else is used whole as the address.
    QTest::addColumn<QString>("thumbnail"); // a path on the site, or a whole address
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("dark");
    using State = DownloadInfoCard::ThumbnailState;
    // Every case runs in both themes, so the icon and the plain box must be told apart against
    // either palette.
    for (const bool dark : {false, true}) {
        const char *theme = dark ? " (dark)" : " (light)";
        QTest::addRow("no thumbnail%s", theme) << QString() << int(State::none) << dark;
        QTest::addRow("answers 404%s", theme) << "/missing.png" << int(State::failed) << dark;
        QTest::addRow("not an image%s", theme) << "/page.html" << int(State::failed) << dark;
        // A file: address counts as a failure just like a 404 or a page that is not an image.
        QTest::addRow("not a web address%s", theme) << "file:///etc/hostname" << int(State::failed) << dark;
        QTest::addRow("loads%s", theme) << "/thumb.png" << int(State::shown) << dark;
    }
}

void TestDownloadPage::filmIconOnlyForAFailedThumbnail()
{
    QFETCH(QString, thumbnail);
    QFETCH(int, state);
    QFETCH(bool, dark);
    DownloadInfoCard card;
    card.setPalette((dark ? ThemeColors::dark() : ThemeColors::light()).toPalette());
    card.show();
    auto *area = card.findChild<QLabel *>("downloadThumbnail");
    VideoInfo info;
    info.title = QStringLiteral("A clip");
    if (!thumbnail.isEmpty())
        info.thumbnail = thumbnail.startsWith('/') ? _site->url(thumbnail) : thumbnail;
    QSignalSpy finished(&card, &DownloadInfoCard::thumbnailFinished);
    card.setVideoInfo(info);
    // Only a load still under way reaches the wait. During it the area must show a plain box with
    // no mark.
    if (card.thumbnailState() == DownloadInfoCard::ThumbnailState::loading) {
        // While it loads a plain box keeps its place.
        QVERIFY(area->isVisible());
        QVERIFY(!marksTheMiddle(area));
        QVERIFY(finished.wait(30000));
    }
    QCOMPARE(int(card.thumbnailState()), state);
    switch (DownloadInfoCard::ThumbnailState(state)) {
    // No thumbnail promised: the area is hidden and thumbnailFinished is never emitted.
    case DownloadInfoCard::ThumbnailState::none:
        // Nothing was promised: no image area at all.
        QVERIFY(!area->isVisible());
        QVERIFY(finished.isEmpty());
        break;
    // A failed load shows the film icon in the area and emits thumbnailFinished once with false.
    case DownloadInfoCard::ThumbnailState::failed:
        QVERIFY(area->isVisible());
        QVERIFY(marksTheMiddle(area)); // the film icon
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        break;
    default:
        QVERIFY(area->isVisible());
        QVERIFY(card.showsThumbnail());
        QCOMPARE(finished.first().first().toBool(), true);
    }
    // A theme switch redraws the box as it was.
    card.setPalette((dark ? ThemeColors::light() : ThemeColors::dark()).toPalette());
    QCOMPARE(int(card.thumbnailState()), state);
    if (DownloadInfoCard::ThumbnailState(state) == DownloadInfoCard::ThumbnailState::failed)
        QVERIFY(marksTheMiddle(area));
}

void TestDownloadPage::formatLines_data()
{
    // The line joins the upper-cased extension and the codecs with bullets, leaving out a codec
    // given as none. 59.94 fps adds 60fps, while 30 and 25 add nothing.
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("vcodec");
    QTest::addColumn<QString>("acodec");
    QTest::addColumn<double>("fps");
    QTest::addColumn<QString>("line");
    QTest::newRow("video 60 fps") << "mp4" << "avc1.640028" << "none" << 59.94 << "MP4 • avc1.640028 • 60fps";
    QTest::newRow("30 fps is not shown") << "webm" << "vp9" << "none" << 30.0 << "WEBM • vp9";
    QTest::newRow("video with audio") << "mp4" << "avc1" << "mp4a.40.2" << 25.0 << "MP4 • avc1 • mp4a.40.2";
    QTest::newRow("audio only") << "m4a" << "none" << "mp4a.40.2" << 0.0 << "M4A • mp4a.40.2";
}

void TestDownloadPage::formatLines()
{
    QFETCH(QString, ext);
    QFETCH(QString, vcodec);
    QFETCH(QString, acodec);
    QFETCH(double, fps);
    QFETCH(QString, line);
    DownloadFormat format;
    format.ext = ext;
    format.vcodec = vcodec;
    format.acodec = acodec;
    // An fps of 0 in the data means the format's fps is left unset, as for audio.
    if (fps > 0)
        format.fps = fps;
    QCOMPARE(DownloadFormatSelector::formatLine(format), line);
}

void TestDownloadPage::downloadRunsToTheEndAndOpensItsFile()
{
    // Pointing HOME at the site's output root makes the file land under its Downloads folder,
    // which is checked below.
    _home->setEnv("HOME", _site->outputRoot());
    makePage();
    // The tester checks the model's consistency on every change during the whole run and reports
    // violations as test failures.
    QAbstractItemModelTester tester(_page->taskModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(_page->findChild<QWidget *>("downloadListEmpty")->isVisible());
    fetch(_site->url(QStringLiteral("/slow.mp4")));

    QList<double> progress;
    // Records ProgressRole for the top-left index of each dataChanged. At least one value strictly
    // between 0 and 1 shows that progress was reported during the run, not only at the end.
    connect(_page->taskModel(), &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &top) {
        progress << top.data(TaskListModel::ProgressRole).toDouble();
    });
    QTest::mouseClick(button("downloadStart"), Qt::LeftButton);
    QTRY_COMPARE(_page->taskModel()->rowCount(), 1);
    QVERIFY(_page->taskList()->isVisible());
    const QString id = _page->taskModel()->taskIdAt(0);
    // The last toolbar button is visible only while a download runs.
    QTRY_VERIFY(!_toolBar.last()->isHidden()); // "모두 취소" while it runs
    QTRY_COMPARE_WITH_TIMEOUT(_page->taskModel()->index(0).data(TaskListModel::StatusRole).toString(),
                              QStringLiteral("completed"), 120000);
    QVERIFY(std::any_of(progress.begin(), progress.end(), [](double p) { return p > 0 && p < 1; }));
    QTRY_VERIFY(_toolBar.last()->isHidden());
    QVERIFY(button("downloadClearCompleted")->isVisible());

    const std::shared_ptr<DownloadTask> task = _provider->downloadService().task(id);
    QVERIFY(task->filePath());
    QVERIFY(QFileInfo::exists(*task->filePath()));
    QVERIFY(task->filePath()->startsWith(_site->outputRoot() + QStringLiteral("/Downloads/")));
    // A plain click on the row opens the file through the desktop handler once the file is found
    // to be media; the notice stays hidden.
    clickRow(id, DownloadTaskDelegate::Part::none);
    // Handed to the desktop once the probe has found media in it.
    QTRY_COMPARE_WITH_TIMEOUT(_desktop.opened, QList<QUrl>{QUrl::fromLocalFile(*task->filePath())}, 30000);
    QVERIFY(_page->listNotice()->isHidden());
    // The same row once its file holds a desktop entry: not opened, and the screen says why.
    const QString marker = _site->outputRoot() + QStringLiteral("/launched");
    // The delivered file is overwritten with a desktop entry that would create the marker if run.
    // The next click must show the plain-text notice, leave the opened list at one URL and never
    // create the marker.
    TestSupport::writeFile(*task->filePath(), "[Desktop Entry]\nType=Application\nExec=touch " + marker.toUtf8() + "\n",
                           false);
    clickRow(id, DownloadTaskDelegate::Part::none);
    QTRY_VERIFY_WITH_TIMEOUT(_page->listNotice()->isVisible(), 30000);
    QCOMPARE(_page->listNotice()->text(), QStringLiteral("미디어 파일이 아니어서 열지 않았습니다"));
    QCOMPARE(_page->listNotice()->textFormat(), Qt::PlainText);
    QCOMPARE(_desktop.opened.size(), 1);
    QVERIFY(!QFile::exists(marker));

    // Clearing completed rows empties the list, which brings back the empty-list widget.
    QTest::mouseClick(button("downloadClearCompleted"), Qt::LeftButton);
    QCOMPARE(_page->taskModel()->rowCount(), 0);
    QVERIFY(_page->findChild<QWidget *>("downloadListEmpty")->isVisible());
}

void TestDownloadPage::audioOnlyUsesTheAudioPreset()
{
    _home->setEnv("HOME", _site->outputRoot());
    makePage();
    fetch(_site->url(QStringLiteral("/tone.m4a")));
    // Quality, format, subtitles and thumbnail are all changed first. The audio button must ignore
    // every one of them and use the audio preset unchanged.
    QTest::mouseClick(_page->formatSelector()->findChild<ChoiceRow *>("quality_low"), Qt::LeftButton);
    _provider->selectFormat(QStringLiteral("0"));
    _provider->setDownloadSubtitles(true);
    _provider->setEmbedThumbnail(false);
    QTest::mouseClick(button("downloadAudioOnly"), Qt::LeftButton);
    QTRY_COMPARE(_page->taskModel()->rowCount(), 1);
    const std::shared_ptr<DownloadTask> task = _provider->downloadService().task(_page->taskModel()->taskIdAt(0));
    QCOMPARE(task->options(), DownloadOptions::audioPreset());
    // Waiting for a non-pending, inactive task covers both completion and failure, so the status
    // check that follows reports which one it was.
    QTRY_VERIFY_WITH_TIMEOUT(!task->isActive() && task->status() != DownloadTaskStatus::pending, 120000);
    QCOMPARE(task->status(), DownloadTaskStatus::completed);
    QVERIFY(task->filePath() && task->filePath()->endsWith(QStringLiteral(".mp3")));
}

void TestDownloadPage::rowCrossCancelsADownload()
{
    _home->setEnv("HOME", _site->outputRoot());
    makePage();
    // The address is set without a fetch; Start still queues the download.
    _page->urlField()->setText(_site->url(QStringLiteral("/slow.mp4")));
    QTest::mouseClick(button("downloadStart"), Qt::LeftButton);
    QTRY_COMPARE(_page->taskModel()->rowCount(), 1);
    const QString id = _page->taskModel()->taskIdAt(0);
    QTRY_COMPARE_WITH_TIMEOUT(_page->taskModel()->index(0).data(TaskListModel::StatusRole).toString(),
                              QStringLiteral("downloading"), 60000);
    const std::shared_ptr<DownloadTask> task = _provider->downloadService().task(id);
    QVERIFY(task);
    // The work folder is derived from the output path's directory and the task id. It must exist
    // while downloading and be gone once the row's cancel cross has cancelled the task.
    const DownloadWorkFolder folder(QFileInfo(task->outputPath()).absolutePath(), id);
    QVERIFY(QFileInfo::exists(folder.path()));
    clickRow(id, DownloadTaskDelegate::Part::cancel);
    QTRY_COMPARE_WITH_TIMEOUT(_page->taskModel()->index(0).data(TaskListModel::StatusRole).toString(),
                              QStringLiteral("cancelled"), 30000);
    QVERIFY(_desktop.opened.isEmpty());
    QVERIFY(!QFileInfo::exists(folder.path()));
}

void TestDownloadPage::rowsOfOnePageTellWhatWasAsked()
{
    // A folder of its own: the other tests leave a "slow.mp4" in theirs.
    _home->setEnv("HOME", _site->outputRoot() + QStringLiteral("/asked"));
    makePage();
    // Slow, so the rows are seen before their files are there.
    fetch(_site->url(QStringLiteral("/slow.mp4")));
    // A direct file has no thumbnail: no image area, and no film icon that would say one failed.
    QCOMPARE(_page->infoCard()->thumbnailState(), DownloadInfoCard::ThumbnailState::none);
    QVERIFY(!_page->infoCard()->findChild<QLabel *>("downloadThumbnail")->isVisible());

    // The same page twice: the video, then its sound.
    QTest::mouseClick(button("downloadStart"), Qt::LeftButton);
    QTRY_COMPARE(_page->taskModel()->rowCount(), 1);
    QTest::mouseClick(button("downloadAudioOnly"), Qt::LeftButton);
    QTRY_COMPARE(_page->taskModel()->rowCount(), 2);
    const QModelIndex video = _page->taskModel()->index(0);
    const QModelIndex audio = _page->taskModel()->index(1);
    // Until a file is there, what was asked and the site.
    QCOMPARE(DownloadTaskDelegate::detailText(video).section(QStringLiteral(" · "), -2),
             QStringLiteral("최고 품질 · 127.0.0.1"));
    QCOMPARE(DownloadTaskDelegate::detailText(audio).section(QStringLiteral(" · "), -2),
             QStringLiteral("MP3 오디오 · 127.0.0.1"));
    QTRY_COMPARE_WITH_TIMEOUT(video.data(TaskListModel::StatusRole).toString(), QStringLiteral("completed"), 120000);
    QTRY_COMPARE_WITH_TIMEOUT(audio.data(TaskListModel::StatusRole).toString(), QStringLiteral("completed"), 120000);
    // One title, told apart by what was asked and the file each delivered.
    QCOMPARE(video.data(Qt::DisplayRole).toString(), QStringLiteral("slow"));
    QCOMPARE(audio.data(Qt::DisplayRole).toString(), QStringLiteral("slow"));
    QCOMPARE(DownloadTaskDelegate::detailText(video), QStringLiteral("최고 품질 · slow.mp4"));
    QCOMPARE(DownloadTaskDelegate::detailText(audio), QStringLiteral("MP3 오디오 · slow.mp3"));

    // A cross pressed as the download ended: the screen says why nothing was cancelled.
    const QString videoId = _page->taskModel()->taskIdAt(0);
    QVERIFY(_page->listNotice()->isHidden());
    // Emitting the delegate's cancel signal directly mimics a late press of the cross. A finished
    // task gives one reason in the notice; after the rows are cleared, an unknown task gives
    // another.
    emit _page->taskDelegate()->cancelRequested(videoId);
    QTRY_VERIFY(_page->listNotice()->isVisible());
    QCOMPARE(_page->listNotice()->text(), QStringLiteral("다운로드를 취소하지 못했습니다: 이미 끝난 다운로드입니다"));
    QCOMPARE(_page->listNotice()->textFormat(), Qt::PlainText);
    QTest::mouseClick(button("downloadClearCompleted"), Qt::LeftButton);
    emit _page->taskDelegate()->cancelRequested(videoId);
    QTRY_COMPARE(_page->listNotice()->text(), QStringLiteral("다운로드를 취소하지 못했습니다: 목록에 없는 다운로드입니다"));
    QVERIFY(_page->listNotice()->isVisible());
}

void TestDownloadPage::folderChooserFailureIsShown()
{
    makePage();
    const QString before = _provider->outputDirectory();
    QLabel *notice = _page->folderNotice();
    QVERIFY(notice->isHidden());
    // The dialog now fails. The notice shows a fixed prefix followed by text containing the host's
    // error message, in plain text, and the folder stays as it was.
    _dialogFails = true;
    QTest::mouseClick(button("downloadChooseFolder"), Qt::LeftButton);
    QTRY_VERIFY(notice->isVisible());
    QVERIFY2(notice->text().startsWith(QStringLiteral("폴더를 선택하지 못했습니다: ")), qPrintable(notice->text()));
    QVERIFY2(notice->text().contains(QStringLiteral("Panel failed")), qPrintable(notice->text()));
    QCOMPARE(notice->textFormat(), Qt::PlainText);
    QCOMPARE(_provider->outputDirectory(), before);

    // The next attempt takes the message away.
    _dialogFails = false;
    _dialogAnswer = QStringLiteral("/media/films");
    QTest::mouseClick(button("downloadChooseFolder"), Qt::LeftButton);
    QTRY_COMPARE(_provider->outputDirectory(), QStringLiteral("/media/films"));
    QVERIFY(notice->isHidden());
}

void TestDownloadPage::rowRateText_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("eta"); // seconds, -1 for none
    QTest::addColumn<QString>("text");
    // The time remaining reads as on the Convert and Queue screens.
    QTest::newRow("speed and time") << "2.0 MB/s" << 25 << "2.0 MB/s · 남은 시간: 25초";
    QTest::newRow("minutes") << "512 KB/s" << 127 << "512 KB/s · 남은 시간: 2분 7초";
    QTest::newRow("hours, no speed") << "" << 3900 << "남은 시간: 1시간 5분";
    QTest::newRow("speed only") << "1.0 KB/s" << -1 << "1.0 KB/s";
    QTest::newRow("nothing known") << "" << -1 << "";
}

void TestDownloadPage::rowRateText()
{
    QFETCH(QString, speed);
    QFETCH(int, eta);
    QFETCH(QString, text);
    // A one-cell QStandardItemModel holds just the roles under test; a role left unset means that
    // value is unknown.
    QStandardItemModel model(1, 1);
    if (!speed.isEmpty())
        model.setData(model.index(0, 0), speed, DownloadTaskListModel::SpeedTextRole);
    if (eta >= 0)
        model.setData(model.index(0, 0), QVariant::fromValue(qint64(eta)), TaskListModel::EtaRole);
    QCOMPARE(DownloadTaskDelegate::rateText(model.index(0, 0)), text);
}

// Builds the application and runs every private slot; each one that calls makePage gets its own
// context.
QTEST_MAIN(TestDownloadPage)
#include "tst_DownloadPage.moc"
