/*
 * Exercises the Settings page offscreen over a context built by AppStartup in a temporary home
 * where the system ffmpeg and yt-dlp are hidden. Native dialogs go through a MethodChannel whose
 * handler the test installs with answerDialog, which also records each method called. Tool
 * downloads come from a local TestHttpServer, named in a sources file that an environment variable
 * points the catalog to. Setup that must precede startup, such as serveTools, runs before
 * openPage. Each test then drives widgets found by object name and checks both the widgets and the
 * SettingsStore.
 */
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/platform/MethodChannel.h"
#include "core/platform/NativeFileDialog.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "models/EncodingPreset.h"
#include "models/HardwareAccel.h"
#include "models/ThemeMode.h"
#include "pages/settings/SettingsPage.h"
#include "pages/settings/SettingsRow.h"
#include "providers/SettingsProvider.h"
#include "providers/ToolPanelProvider.h"
#include "services/SettingsStore.h"
#include "services/ToolSourceCatalog.h"
#include "integration/ffmpeg/FakeHardwareFFmpeg.h"
#include "support/TestArchive.h"
#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/Switch.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

using TestSupport::await;
using nlohmann::json;

// The Settings screen offscreen over the real settings store, tool locator and tool installer
// (the tools served on 127.0.0.1), with the native dialogs answered by the test.
class TestSettingsPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowsShowTheStoredSettings();
    void gpuSwitchShowsThePreferredFamily();
    void onlyProvenFamiliesAreOffered();
    void slidersKeepTheirLimits();
    void languageRowNamesOrShowsTheCode_data();
    void languageRowNamesOrShowsTheCode();
    void popupsStoreAtOnce();
    void outputFolderIsChosenAndCleared();
    void customFFmpegIsUsedByTheLocator();
    void nonExecutableToolIsRefused();
    void toolButtonsWaitForTheRunningInstallation();
    void failedInstallationShowsTheAlert();

private:
    void openPage();
    // Serves ffmpeg, ffprobe and yt-dlp and names them in the sources file; `failing` answers 404.
    void serveTools(const QString &failing = QString());
    // Aborts the run with qFatal when no child of the page has that object name, so a renamed
    // widget fails at once.
    template<typename T>
    T *child(const QString &name) const
    {
        T *widget = _page->findChild<T *>(name);
        if (!widget)
            qFatal("no child %s", qPrintable(name));
        return widget;
    }
    // Rows are named after their setting with a "Row" suffix, popups with "Popup" and switches
    // with "Switch", as the lookups below rely on.
    SettingsRow *row(const QString &name) const { return child<SettingsRow>(name + QStringLiteral("Row")); }
    // Dereferences the context, so this is only usable after openPage has built it.
    SettingsStore &store() const { return *_context->settings; }
    // Runs the context's hardware check over a stand-in ffmpeg whose test encodes work for `working`.
    void checkHardware(const QStringList &listed, const QStringList &working);
    // Lists the texts of the combo named name + "Popup" in item order, so comparisons also check
    // the order.
    QStringList popupItems(const QString &name) const;
    // The next native dialog answers with this value.
    void answerDialog(const QVariant &answer);

    // Everything except _context and _page is created in init; openPage creates those two.
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<TestHttpServer> _server;
    std::unique_ptr<AppContext> _context;
    std::unique_ptr<MethodChannel> _channel;
    std::unique_ptr<NativeFileDialog> _dialog;
    std::unique_ptr<SettingsPage> _page;
    // Method names the channel received, in call order; init clears the list, so counts are per
    // test.
    QStringList _dialogCalls;
};

void TestSettingsPage::init()
{
    _home = std::make_unique<TestHome>();
    // A machine without ffmpeg and yt-dlp, where the installer's own programs are still found.
    _home->hideSystemTools();
    // Each helper program is symlinked by name from /usr/bin into the home's bin directory.
    for (const char *program : {"curl", "unzip", "zip", "tar", "xz", "find", "mv", "chmod"})
        QFile::link(QStringLiteral("/usr/bin/") + QLatin1String(program), _home->binDirectory() + QLatin1Char('/') + QLatin1String(program));
    _server = std::make_unique<TestHttpServer>();
    _server->start();
    // The channel carries the name NativeFileDialog uses, so calls the page makes through _dialog
    // reach the handler set by answerDialog.
    _channel = std::make_unique<MethodChannel>(QString::fromLatin1(NativeFileDialog::kChannelName));
    _dialog = std::make_unique<NativeFileDialog>(*_channel);
    _dialogCalls.clear();
}

void TestSettingsPage::cleanup()
{
    // The page is destroyed before the context whose provider and dependency manager it was given,
    // and the dialog before the channel it was built over.
    _page.reset();
    _context.reset();
    _dialog.reset();
    _channel.reset();
    _server.reset();
    _home.reset();
}

void TestSettingsPage::openPage()
{
    AppStartup::Options options = AppStartup::Options::buildOnly();
    // Only the tool directories are taken from the home's startup options; the rest stays as
    // buildOnly sets it.
    options.systemToolDirectories = _home->startupOptions().systemToolDirectories;
    _context = await(AppStartup::run(options));
    // Passing the test's dialog routes every folder and file choice through the test's channel.
    _page = std::make_unique<SettingsPage>(_context->provider<SettingsProvider>(), _context->dependencyManager,
                                           _dialog.get());
    // A zero settle delay makes the tool panel react without waiting, which keeps the QTRY waits
    // below short.
    _page->toolPanel().setSettleDelay(std::chrono::milliseconds(0));
    _page->resize(900, 800);
    _page->show();
    // The tool panel reads the tools when it is shown.
    QTRY_VERIFY(_context->provider<SettingsProvider>().binaryAvailability().has_value());
}

void TestSettingsPage::checkHardware(const QStringList &listed, const QStringList &working)
{
    // The run log sits in the home, so it disappears with the test.
    FakeHardwareFFmpeg::install(listed, working, _home->path() + QStringLiteral("/runs.log"));
    // Cleared so that the locator looks again and finds the ffmpeg just installed rather than a
    // result from before.
    _context->toolLocator->clearCache();
    // Awaited, so the page has the new result by the time the caller checks it.
    await(_context->ffmpeg->hardwareCheck().check());
}

QStringList TestSettingsPage::popupItems(const QString &name) const
{
    auto *popup = child<QComboBox>(name + QStringLiteral("Popup"));
    QStringList items;
    for (int i = 0; i < popup->count(); ++i)
        items << popup->itemText(i);
    return items;
}

void TestSettingsPage::answerDialog(const QVariant &answer)
{
    // Replaces any earlier handler. The answer is captured by value, so every call replies with
    // the same value until answerDialog is called again; even a cancel is sent as a successful
    // reply holding a null QVariant.
    _channel->setMethodCallHandler([this, answer](const MethodCall &call, const MethodReply &reply) {
        _dialogCalls << call.method;
        reply.success(answer);
    });
}

void TestSettingsPage::serveTools(const QString &failing)
{
    json sources = json::object();
    for (const QString &tool : {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe"), QStringLiteral("yt-dlp")}) {
        // Each tool is a zip holding one shell script that echoes the tool's name.
        const QByteArray program = "#!/bin/sh\necho " + tool.toUtf8() + "\n";
        const QByteArray body = TestArchive::zip({TestArchive::Entry{tool, program}});
        const QString path = QStringLiteral("/dl/") + tool + QStringLiteral(".zip");
        // The failing tool gets a sources entry but no file, so its download gets a 404 while its
        // url and hash are still listed.
        if (tool != failing)
            _server->setFile(path, body);
        sources[tool.toStdString()] = {
            {"url", _server->url(path).toStdString()},
            {"archive", "zip"},
            {"sha256", QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().toStdString()}};
    }
    const QString file = _home->path() + QStringLiteral("/tool-sources.json");
    TestSupport::writeFile(file, QByteArray::fromStdString(sources.dump()));
    // Both callers run this before openPage, so the catalog reads this file from the start.
    _home->setEnv(ToolSourceCatalog::kOverrideVariable, file);
}

void TestSettingsPage::rowsShowTheStoredSettings()
{
    openPage();
    // Each pair is a row name and the description a fresh store shows for it.
    const QList<std::pair<const char *, const char *>> rows = {
        {"theme", "시스템 설정에 따름"},
        {"language", "한국어"},
        {"maxConcurrent", "2개"},
        {"useGpu", "하드웨어 인코더/디코더 사용"},
        {"hwAccel", "없음"},
        {"videoCodec", "H.264"},
        {"crf", "23 (낮을수록 고품질)"},
        {"twoPass", "더 좋은 품질, 시간 2배"},
        {"outputDirectory", "원본 파일과 같은 위치"},
        {"ffmpegPath", "자동 감지"},
        {"ytDlpPath", "자동 감지"},
        {"notify", "작업 완료 시 시스템 알림 표시"},
        {"sound", "작업 완료 시 효과음 재생"},
        {"openFolder", "작업 완료 시 출력 폴더 자동 열기"},
    };
    for (const auto &[name, description] : rows)
        QCOMPARE(row(QString::fromLatin1(name))->description(), QString::fromUtf8(description));
    // Notify and sound start on, open-folder starts off.
    QVERIFY(child<Switch>(QStringLiteral("notifySwitch"))->isChecked());
    QVERIFY(child<Switch>(QStringLiteral("soundSwitch"))->isChecked());
    QVERIFY(!child<Switch>(QStringLiteral("openFolderSwitch"))->isChecked());

    // Nothing to clear while nothing is set; the licence rows offer no link.
    QVERIFY(!child<QToolButton>(QStringLiteral("outputDirectoryClear"))->isVisible());
    for (const char *name : {"ffmpegLicenceRow", "ytDlpLicenceRow"})
        QVERIFY(child<QWidget>(QString::fromLatin1(name))->findChildren<QPushButton *>().isEmpty());
    // The version row shows the VIRELTA_VERSION macro inside its label.
    QCOMPARE(child<SettingsRow>(QStringLiteral("versionRow"))->description(),
             QStringLiteral("버전 %1").arg(QStringLiteral(VIRELTA_VERSION)));

    QSignalSpy logs(_page.get(), &SettingsPage::logsRequested);
    child<QPushButton>(QStringLiteral("showLogsButton"))->click();
    // Exactly one click gives exactly one logsRequested emission.
    QCOMPARE(logs.count(), 1);

    // The switches store at once.
    child<Switch>(QStringLiteral("soundSwitch"))->click();
    // Sound started on, so one click stores false; open-folder started off, so one click stores
    // true.
    QVERIFY(!store().soundOnComplete());
    child<Switch>(QStringLiteral("openFolderSwitch"))->click();
    QVERIFY(store().openFolderOnComplete());
}

void TestSettingsPage::gpuSwitchShowsThePreferredFamily()
{
    openPage();
    // QSV is listed and its test encode works, so the GPU switch is on and the family row shows.
    checkHardware({"h264_qsv"}, {"h264_qsv"});
    auto *gpu = child<Switch>(QStringLiteral("useGpuSwitch"));
    SettingsRow *family = row(QStringLiteral("hwAccel"));
    QVERIFY(gpu->isChecked());
    QVERIFY(family->isVisible());

    gpu->click();
    // Turning the switch off stores false and hides the family row.
    QVERIFY(!store().useGpuAccel());
    QVERIFY(!family->isVisible());

    await(store().setPreferredHwAccel(HardwareAccel::qsv));
    // A family stored while the switch is off keeps the row hidden.
    QVERIFY(!family->isVisible());
    gpu->click();
    QVERIFY(store().useGpuAccel());
    QVERIFY(family->isVisible());
    // Turning the switch back on shows the stored family both as the row's description and as the
    // popup's current entry.
    QCOMPARE(family->description(), QStringLiteral("Intel Quick Sync"));
    QCOMPARE(child<QComboBox>(QStringLiteral("hwAccelPopup"))->currentText(), QStringLiteral("Intel Quick Sync"));
}

void TestSettingsPage::onlyProvenFamiliesAreOffered()
{
    openPage();
    // Before the check, and on a machine without ffmpeg, nothing is proven.
    QCOMPARE(popupItems(QStringLiteral("hwAccel")), QStringList{"없음"});

    // Listed is not proven: a stored family that is not proven stays stored but is not shown as chosen.
    await(store().setPreferredHwAccel(HardwareAccel::nvenc));
    // Families are listed but no test encode works, so none is proven.
    checkHardware({"h264_nvenc", "h264_vaapi", "hevc_vaapi"}, {});
    QCOMPARE(popupItems(QStringLiteral("hwAccel")), QStringList{"없음"});
    QCOMPARE(child<QComboBox>(QStringLiteral("hwAccelPopup"))->currentText(), QStringLiteral("없음"));
    // The stored family is still named in the description, with a note that it is not confirmed on
    // this machine.
    QCOMPARE(row(QStringLiteral("hwAccel"))->description(), QStringLiteral("NVIDIA NVENC (이 컴퓨터에서 확인되지 않음)"));
    QCOMPARE(store().preferredHwAccel(), HardwareAccel::nvenc);

    // Once a test encode works, the family is offered (in its stored order) and can be chosen.
    checkHardware({"h264_nvenc", "h264_vaapi", "hevc_vaapi"}, {"h264_vaapi", "h264_nvenc"});
    // Both NVENC and VA-API are proven; hevc_vaapi fails, yet VA-API is offered because h264_vaapi
    // works.
    QCOMPARE(popupItems(QStringLiteral("hwAccel")), (QStringList{"없음", "NVIDIA NVENC", "VA-API"}));
    QCOMPARE(child<QComboBox>(QStringLiteral("hwAccelPopup"))->currentText(), QStringLiteral("NVIDIA NVENC"));
    QCOMPARE(row(QStringLiteral("hwAccel"))->description(), QStringLiteral("NVIDIA NVENC"));
    // Index 2 is the third entry, "VA-API", so vaapi is stored; index 0 below is "없음", which
    // stores none.
    emit child<QComboBox>(QStringLiteral("hwAccelPopup"))->activated(2);
    QCOMPARE(store().preferredHwAccel(), HardwareAccel::vaapi);
    emit child<QComboBox>(QStringLiteral("hwAccelPopup"))->activated(0);
    QCOMPARE(store().preferredHwAccel(), HardwareAccel::none);
}

void TestSettingsPage::slidersKeepTheirLimits()
{
    openPage();
    auto *tasks = child<QSlider>(QStringLiteral("maxConcurrentSlider"));
    auto *crf = child<QSlider>(QStringLiteral("crfSlider"));
    QCOMPARE(tasks->minimum(), 1);
    QCOMPARE(tasks->maximum(), 8);
    QCOMPARE(crf->minimum(), 0);
    QCOMPARE(crf->maximum(), 51);

    tasks->setFocus();
    // End goes to the maximum of 8; Right at the maximum leaves 8 stored, and Left at the minimum
    // leaves 1.
    QTest::keyClick(tasks, Qt::Key_End);
    QCOMPARE(store().maxConcurrentTasks(), 8);
    QTest::keyClick(tasks, Qt::Key_Right);
    QCOMPARE(store().maxConcurrentTasks(), 8);
    QTest::keyClick(tasks, Qt::Key_Home);
    QTest::keyClick(tasks, Qt::Key_Left);
    QCOMPARE(store().maxConcurrentTasks(), 1);
    QCOMPARE(row(QStringLiteral("maxConcurrent"))->description(), QStringLiteral("1개"));
    QCOMPARE(child<QLabel>(QStringLiteral("maxConcurrentValue"))->text(), QStringLiteral("1"));
    // Every step is stored while the slider moves.
    QTest::keyClick(tasks, Qt::Key_Right);
    QCOMPARE(store().maxConcurrentTasks(), 2);

    // setValue stores at once without any press or release, both at 51 and at 0.
    crf->setValue(51);
    QCOMPARE(store().defaultCrf(), 51);
    crf->setValue(0);
    QCOMPARE(store().defaultCrf(), 0);
    QCOMPARE(row(QStringLiteral("crf"))->description(), QStringLiteral("0 (낮을수록 고품질)"));

    // A value from elsewhere is clamped by the store and shown as stored.
    await(store().setMaxConcurrentTasks(20));
    // 20 is stored as 8, and the slider and its value label follow the store.
    QCOMPARE(tasks->value(), 8);
    QCOMPARE(child<QLabel>(QStringLiteral("maxConcurrentValue"))->text(), QStringLiteral("8"));
}

void TestSettingsPage::languageRowNamesOrShowsTheCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("popup");
    // Columns are the stored code, the row's description and the expected popup index; an unknown
    // code shows as typed and selects no entry (-1).
    QTest::newRow("ko") << "ko" << "한국어" << 0;
    QTest::newRow("en") << "en" << "English" << 1;
    QTest::newRow("ja") << "ja" << "日本語" << 2;
    QTest::newRow("unknown") << "fr" << "fr" << -1;
}

void TestSettingsPage::languageRowNamesOrShowsTheCode()
{
    QFETCH(QString, code);
    QFETCH(QString, shown);
    QFETCH(int, popup);
    openPage();
    // Set through the store after the page is open, so the page must follow changes made
    // elsewhere.
    await(store().setLocale(code));
    QCOMPARE(row(QStringLiteral("language"))->description(), shown);
    QCOMPARE(child<QComboBox>(QStringLiteral("languagePopup"))->currentIndex(), popup);
}

void TestSettingsPage::popupsStoreAtOnce()
{
    openPage();
    auto *theme = child<QComboBox>(QStringLiteral("themePopup"));
    QCOMPARE(theme->itemText(0), QStringLiteral("시스템 설정"));
    // Emitting activated directly acts like a pick from the popup without opening it; index 2 is
    // dark.
    emit theme->activated(2);
    QCOMPARE(store().themeMode(), ThemeMode::dark);
    QCOMPARE(row(QStringLiteral("theme"))->description(), QStringLiteral("어두운 모드"));

    // Index 1 stores "en", the same order as the data rows above.
    emit child<QComboBox>(QStringLiteral("languagePopup"))->activated(1);
    QCOMPARE(store().locale(), QStringLiteral("en"));

    auto *preset = child<QComboBox>(QStringLiteral("encodingPresetPopup"));
    emit preset->activated(0);
    // Index 0 stores EncodingPreset value 0, and the row's description is that entry's text.
    QCOMPARE(store().defaultEncodingPreset(), static_cast<EncodingPreset>(0));
    QCOMPARE(row(QStringLiteral("encodingPreset"))->description(), preset->itemText(0));
}

void TestSettingsPage::outputFolderIsChosenAndCleared()
{
    openPage();
    const QString folder = _home->path() + QStringLiteral("/out");
    answerDialog(folder);
    child<QPushButton>(QStringLiteral("outputDirectoryChoose"))->click();
    // QTRY because the reply comes back asynchronously through the channel.
    QTRY_COMPARE(store().defaultOutputDirectory(), std::optional(folder));
    // Exactly one channel call, named getDirectoryPath.
    QCOMPARE(_dialogCalls, QStringList(QStringLiteral("getDirectoryPath")));
    QCOMPARE(row(QStringLiteral("outputDirectory"))->description(), folder);

    // A cancelled dialog keeps the folder.
    answerDialog(QVariant());
    child<QPushButton>(QStringLiteral("outputDirectoryChoose"))->click();
    // Waiting for the second call shows the cancelled dialog was answered before the folder is
    // checked.
    QTRY_COMPARE(_dialogCalls.size(), 2);
    QCOMPARE(store().defaultOutputDirectory(), std::optional(folder));

    auto *clear = child<QToolButton>(QStringLiteral("outputDirectoryClear"));
    // The clear button appears only while a folder is stored.
    QVERIFY(clear->isVisible());
    clear->click();
    QTRY_VERIFY(!store().defaultOutputDirectory().has_value());
    QCOMPARE(row(QStringLiteral("outputDirectory"))->description(), QStringLiteral("원본 파일과 같은 위치"));
    QVERIFY(!clear->isVisible());

    // A folder that cannot take a file (here a file stands in its place, which stops root too) is
    // refused at once with the reason, and nothing is stored.
    const QString blocker = _home->path() + QStringLiteral("/not a folder");
    TestSupport::writeFile(blocker, "a file");
    answerDialog(blocker);
    child<QPushButton>(QStringLiteral("outputDirectoryChoose"))->click();
    QTRY_VERIFY(_page->findChild<QMessageBox *>(QStringLiteral("settingsNotice")));
    auto *notice = _page->findChild<QMessageBox *>(QStringLiteral("settingsNotice"));
    QCOMPARE(notice->text(), QStringLiteral("출력 폴더에 쓸 수 없습니다: %1").arg(blocker));
    QVERIFY(!store().defaultOutputDirectory().has_value());
    // Closing the notice leaves no message box for later lookups.
    notice->buttons().first()->click();
}

void TestSettingsPage::customFFmpegIsUsedByTheLocator()
{
    openPage();
    // No ffmpeg is found at the start, because system tools are hidden.
    QVERIFY(!await(_context->toolLocator->ffmpegPath()).has_value());
    const QString program = _home->path() + QStringLiteral("/my tools/ffmpeg");
    // Written with true here and with false for notes.txt in the next test, where the file is
    // refused.
    TestSupport::writeFile(program, "#!/bin/sh\nexit 0\n", true);
    // File choices are answered with a list of paths, unlike the folder choice, which gets a
    // single string.
    answerDialog(QVariantList{program});
    child<QPushButton>(QStringLiteral("ffmpegPathChoose"))->click();
    QTRY_COMPARE(store().customFFmpegPath(), std::optional(program));
    QCOMPARE(row(QStringLiteral("ffmpegPath"))->description(), program);
    // The locator now returns the custom path, with no cache clearing by the test.
    QCOMPARE(await(_context->toolLocator->ffmpegPath()), std::optional(program));
    // The availability is read again: the tool panel and the window's banner follow.
    QTRY_COMPARE(_context->provider<SettingsProvider>().binaryAvailability()->ffmpeg, std::optional(program));
    QCOMPARE(child<QPushButton>(QStringLiteral("ffmpegButton"))->text(), QStringLiteral("재설치"));

    // Clearing the path takes the locator back to no ffmpeg, and the button back to download.
    child<QToolButton>(QStringLiteral("ffmpegPathClear"))->click();
    QTRY_VERIFY(!store().customFFmpegPath().has_value());
    QVERIFY(!await(_context->toolLocator->ffmpegPath()).has_value());
    QTRY_COMPARE(child<QPushButton>(QStringLiteral("ffmpegButton"))->text(), QStringLiteral("다운로드"));
}

void TestSettingsPage::nonExecutableToolIsRefused()
{
    openPage();
    const QString notAProgram = _home->path() + QStringLiteral("/notes.txt");
    TestSupport::writeFile(notAProgram, "hello\n", false);
    answerDialog(QVariantList{notAProgram});
    child<QPushButton>(QStringLiteral("ytDlpPathChoose"))->click();
    QTRY_VERIFY(_page->findChild<QMessageBox *>(QStringLiteral("settingsNotice")));
    auto *notice = _page->findChild<QMessageBox *>(QStringLiteral("settingsNotice"));
    // Only the presence of the path in the text is checked, not its wording.
    QVERIFY2(notice->text().contains(notAProgram), qPrintable(notice->text()));
    QVERIFY(!store().customYtDlpPath().has_value());
    QCOMPARE(row(QStringLiteral("ytDlpPath"))->description(), QStringLiteral("자동 감지"));
    notice->buttons().first()->click();

    // A folder is not a program either, though it has execute bits.
    QCOMPARE(SettingsProvider::customToolRefusal(_home->path()).isEmpty(), false);
    // customToolRefusal returns an empty text only for an acceptable tool; the home folder and a
    // missing path both give a reason.
    QVERIFY(!SettingsProvider::customToolRefusal(_home->path() + QStringLiteral("/missing")).isEmpty());
}

void TestSettingsPage::toolButtonsWaitForTheRunningInstallation()
{
    serveTools();
    openPage();
    auto *ffmpeg = child<QPushButton>(QStringLiteral("ffmpegButton"));
    auto *ytDlp = child<QPushButton>(QStringLiteral("ytDlpButton"));
    QCOMPARE(ffmpeg->text(), QStringLiteral("다운로드"));
    QVERIFY(child<QLabel>(QStringLiteral("ffmpegMissing"))->isVisible());
    QVERIFY(!child<QWidget>(QStringLiteral("toolPanelBusyBox"))->isVisible());

    QStringList statuses;
    // Records each new non-empty status once, skipping repeats of the one before, so the list
    // holds the sequence of messages.
    connect(&_page->toolPanel(), &ToolPanelProvider::changed, this, [&] {
        const QString status = _page->toolPanel().statusMessage().value_or(QString());
        if (!status.isEmpty() && (statuses.isEmpty() || statuses.last() != status))
            statuses << status;
    });
    ytDlp->click();
    // Both buttons are disabled as soon as the click returns, not just the one clicked.
    QVERIFY(!ffmpeg->isEnabled());
    QVERIFY(!ytDlp->isEnabled());
    QVERIFY(child<QWidget>(QStringLiteral("toolPanelBusyBox"))->isVisible());
    QCOMPARE(child<QLabel>(QStringLiteral("toolPanelStatus"))->text(), QStringLiteral("yt-dlp 다운로드 중..."));
    // No progress is known for yt-dlp: a spinning indicator instead of a bar.
    QVERIFY(child<QWidget>(QStringLiteral("toolPanelSpinner"))->isVisible());
    // A second request meanwhile does nothing.
    await(_page->toolPanel().install(ToolPanelProvider::Tool::ffmpeg));

    // The download and install can take long, hence the two-minute limit.
    QTRY_VERIFY_WITH_TIMEOUT(ytDlp->isEnabled(), 120000);
    QVERIFY(ffmpeg->isEnabled());
    // Only two statuses appear, so the ffmpeg request made during the run added none.
    QCOMPARE(statuses, (QStringList{QStringLiteral("yt-dlp 다운로드 중..."), QStringLiteral("설치 완료")}));
    QCOMPARE(ytDlp->text(), QStringLiteral("재설치"));
    QCOMPARE(child<ElidedLabel>(QStringLiteral("ytDlpPath"))->text(),
             PlatformPaths::getToolsDirectory() + QStringLiteral("/yt-dlp"));
    // No ffmpeg in the tools directory confirms that the second request was dropped rather than
    // queued.
    QVERIFY(!QFileInfo::exists(PlatformPaths::getToolsDirectory() + QStringLiteral("/ffmpeg")));
    QVERIFY(!child<QWidget>(QStringLiteral("toolPanelBusyBox"))->isVisible());

    // ffmpeg comes with its ffprobe, behind a bar.
    ffmpeg->click();
    QVERIFY(!ytDlp->isEnabled());
    QVERIFY(child<QWidget>(QStringLiteral("toolPanelProgress"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(ffmpeg->isEnabled(), 120000);
    QCOMPARE(ffmpeg->text(), QStringLiteral("재설치"));
    // ffprobe is installed next to ffmpeg and is executable.
    QVERIFY(ToolLocator::isExecutable(PlatformPaths::getToolsDirectory() + QStringLiteral("/ffprobe")));
}

void TestSettingsPage::failedInstallationShowsTheAlert()
{
    // ffmpeg is never served, so its download answers 404.
    serveTools(QStringLiteral("ffmpeg"));
    openPage();
    auto *ffmpeg = child<QPushButton>(QStringLiteral("ffmpegButton"));
    ffmpeg->click();
    QTRY_VERIFY_WITH_TIMEOUT(_page->findChild<QMessageBox *>(QStringLiteral("toolInstallFailedAlert")), 120000);
    auto *alert = _page->findChild<QMessageBox *>(QStringLiteral("toolInstallFailedAlert"));
    QCOMPARE(alert->windowTitle(), QStringLiteral("FFmpeg 다운로드 실패"));
    QCOMPARE(alert->icon(), QMessageBox::Warning);
    // The user's sentence names the address; curl's words wait behind the details button.
    QVERIFY2(alert->text().startsWith(QStringLiteral("서버에 파일이 없습니다 (HTTP 404): http://127.0.0.1:")),
             qPrintable(alert->text()));
    QVERIFY2(alert->detailedText().contains(QStringLiteral("curl: (22)")), qPrintable(alert->detailedText()));
    // The OK button is the button with the accept role.
    QAbstractButton *ok = nullptr;
    for (QAbstractButton *button : alert->buttons()) {
        if (alert->buttonRole(button) == QMessageBox::AcceptRole)
            ok = button;
    }
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("확인"));
    // The button is enabled again while the alert is still open.
    QTRY_VERIFY(ffmpeg->isEnabled());
    // The rows stay as they were.
    QCOMPARE(ffmpeg->text(), QStringLiteral("다운로드"));
    QVERIFY(child<QLabel>(QStringLiteral("ffmpegMissing"))->isVisible());
    QVERIFY(!child<QWidget>(QStringLiteral("toolPanelBusyBox"))->isVisible());
    ok->click();
    // Waits until the alert has closed, so no box remains after the test.
    QTRY_VERIFY(!_page->findChild<QMessageBox *>(QStringLiteral("toolInstallFailedAlert")));
}

QTEST_MAIN(TestSettingsPage)
#include "tst_SettingsPage.moc"
