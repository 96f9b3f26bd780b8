#include "InstanceHandOff.h"
#include "InstanceServer.h"
#include "LaunchMessage.h"
#include "MainAppWindow.h"
#include "core/plugin/PluginManager.h"
#include "main/AppContext.h"
#include "main/VireltaApp.h"
#include "pages/window/MainWindow.h"
#include "providers/FileListProvider.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLocalSocket>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using TestSupport::await;

namespace {

constexpr const char *kStrangerSwitch = "VIRELTA_TEST_STRANGER";
constexpr int kCannotBecomeStranger = 10;

// What a window that crashed leaves behind: a socket file nobody listens on.
bool leaveDeadSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

QStringList listedPaths(AppContext &context)
{
    QStringList paths;
    for (const FileItem &item : context.provider<FileListProvider>().files())
        paths.append(item.path);
    return paths;
}

// No network but a closed local port; two clips, a.mp4 and b.mp4, in the returned folder.
QString prepareHome(TestHome &home)
{
    home.setEnv(PluginManager::kRegistryUrlVariable, QStringLiteral("http://127.0.0.1:9"));
    const QString clips = home.path() + QStringLiteral("/clips");
    QDir().mkpath(clips);
    TestMedia::make(clips + QStringLiteral("/a.mp4"));
    TestMedia::make(clips + QStringLiteral("/b.mp4"));
    return clips;
}

// A hand-off runs on a thread of its own: it waits for an answer this thread's loop gives.
InstanceHandOff::Outcome sendWhileServing(const QString &path, const QStringList &paths)
{
    std::future<InstanceHandOff::Outcome> outcome =
        std::async(std::launch::async, [path, paths] { return InstanceHandOff::send(path, paths); });
    while (outcome.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return outcome.get();
}

// The window program, offscreen, in the test's home; its standard error is collected as it comes.
struct HostProcess {
    QProcess process;
    QString errors;

    explicit HostProcess(const QString &workingDirectory, bool diagnostics = false)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (diagnostics)
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("virelta.diag=true"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workingDirectory);
        process.setStandardInputFile(QProcess::nullDevice());
        QObject::connect(&process, &QProcess::readyReadStandardError,
                         [this] { errors += QString::fromUtf8(process.readAllStandardError()); });
    }
    // Waits with the test's loop running (a window in this process may have to answer).
    bool finish()
    {
        if (process.state() == QProcess::NotRunning)
            return true;
        QSignalSpy finished(&process, &QProcess::finished);
        return finished.wait(120000);
    }
};

} // namespace

// One window per user: a later launch of the program hands its files to the running window over
// the local socket in the user's runtime folder and ends, without opening a window or a store of
// its own; the files land in the Convert list as a drop would put them there.
class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondLaunchHandsItsFilesToTheRunningWindow();
    void firstLaunchOpensItsFilesAndLaterLaunchesReachIt();
    void aDeadWindowsSocketIsReplacedALiveOneKept();
    void refusesWhatIsNotALaunch();
    void refusesOtherUsers();
};

void TestSingleInstance::secondLaunchHandsItsFilesToTheRunningWindow()
{
    TestHome home;
    const QString clips = prepareHome(home);
    TestSupport::writeFile(clips + QStringLiteral("/notes.txt"), "not media");

    // The first window, as the program sets it up: listening before its services exist, with the
    // files of its own command line kept until its root view is there.
    InstanceServer server;
    QVERIFY2(server.listen(InstanceServer::defaultPath()), qPrintable(server.errorString()));
    QVERIFY(server.path().startsWith(home.runtimeDir() + QLatin1Char('/')));
    std::unique_ptr<AppContext> context; // outlives the window, whose screens use it
    MainAppWindow window;
    QObject::connect(&server, &InstanceServer::filesReceived, &window, &MainAppWindow::openFiles);
    window.openFiles({clips + QStringLiteral("/a.mp4")});
    context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    context->fileDialogChannel = &window.fileDialogChannel();
    window.setRootView(new VireltaApp(*context, &window));
    window.show();
    QCOMPARE(listedPaths(*context), QStringList{clips + QStringLiteral("/a.mp4")});
    MainWindow *screens = window.rootView()->home();
    screens->setCurrentSection(MainWindow::queue);

    // The second launch: relative names from its own folder, one of them no media file, and a data
    // folder of its own that must stay untouched.
    const QString secondData = home.path() + QStringLiteral("/second-data");
    HostProcess second(clips);
    QProcessEnvironment environment = second.process.processEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), secondData);
    second.process.setProcessEnvironment(environment);
    second.process.start(QStringLiteral(VIRELTA_HOST), {QStringLiteral("b.mp4"), QStringLiteral("notes.txt")});
    QVERIFY(second.finish());
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(second.process.exitCode() == 0, qPrintable(second.errors));
    QVERIFY2(!QFileInfo::exists(secondData), "the second launch opened stores of its own");

    QTRY_COMPARE(listedPaths(*context),
                 (QStringList{clips + QStringLiteral("/a.mp4"), clips + QStringLiteral("/b.mp4")}));
    QCOMPARE(screens->currentSection(), int(MainWindow::convert));
    // Both are probed like dropped files.
    QTRY_VERIFY_WITH_TIMEOUT(context->provider<FileListProvider>().files().at(1).mediaInfo.has_value(), 60000);

    // A launch without files only brings the window forward.
    HostProcess bare(clips);
    bare.process.start(QStringLiteral(VIRELTA_HOST), {});
    QVERIFY(bare.finish());
    QCOMPARE(bare.process.exitCode(), 0);
    QCOMPARE(listedPaths(*context).size(), 2);
}

void TestSingleInstance::firstLaunchOpensItsFilesAndLaterLaunchesReachIt()
{
    TestHome home;
    const QString clips = prepareHome(home);
    // A window that crashed left its socket: the next launch starts anyway.
    const QString socket = InstanceServer::defaultPath();
    QVERIFY(leaveDeadSocket(socket));

    HostProcess first(clips, true);
    first.process.start(QStringLiteral(VIRELTA_HOST), {QStringLiteral("a.mp4")});
    QTRY_VERIFY2_WITH_TIMEOUT(
        first.errors.contains(QStringLiteral("Adding 1 of 1 file(s): ") + clips + QStringLiteral("/a.mp4")),
        qPrintable(first.errors), 120000);

    HostProcess second(home.path());
    second.process.start(QStringLiteral(VIRELTA_HOST), {clips + QStringLiteral("/b.mp4")});
    QVERIFY(second.finish());
    QVERIFY2(second.process.exitCode() == 0, qPrintable(second.errors));
    QTRY_VERIFY2_WITH_TIMEOUT(
        first.errors.contains(QStringLiteral("Adding 1 of 1 file(s): ") + clips + QStringLiteral("/b.mp4")),
        qPrintable(first.errors), 60000);
    QCOMPARE(first.process.state(), QProcess::Running);

    first.process.terminate();
    QVERIFY(first.finish());
    QVERIFY2(first.process.exitCode() == 128 + SIGTERM,
             qPrintable(QStringLiteral("exit code %1:\n%2").arg(first.process.exitCode()).arg(first.errors.right(4000))));
    QVERIFY2(!QFileInfo::exists(socket), "the window left its socket behind");
}

void TestSingleInstance::aDeadWindowsSocketIsReplacedALiveOneKept()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/instance");
    QCOMPARE(InstanceHandOff::send(path, {}), InstanceHandOff::Outcome::noInstance);
    QVERIFY(leaveDeadSocket(path));
    QCOMPARE(InstanceHandOff::send(path, {}), InstanceHandOff::Outcome::noInstance);

    InstanceServer server;
    QVERIFY2(server.listen(path), qPrintable(server.errorString()));
    // Only the owner may reach it.
    QCOMPARE(QFileInfo(path).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    InstanceServer other;
    QVERIFY(!other.listen(path));

    QSignalSpy received(&server, &InstanceServer::filesReceived);
    QCOMPARE(sendWhileServing(path, {QStringLiteral("/clips/a.mp4")}), InstanceHandOff::Outcome::delivered);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("/clips/a.mp4")});
}

void TestSingleInstance::refusesWhatIsNotALaunch()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/instance");
    InstanceServer server;
    QVERIFY(server.listen(path));
    QSignalSpy received(&server, &InstanceServer::filesReceived);

    // A line that is not a launch is answered "error" and opens nothing.
    QLocalSocket talker;
    talker.connectToServer(path);
    QVERIFY(talker.waitForConnected(10000));
    talker.write(R"({"version":1,"paths":["relative.mp4"]})"
                 "\n");
    QTRY_VERIFY_WITH_TIMEOUT(talker.canReadLine(), 30000);
    QCOMPARE(talker.readLine(), QByteArray("error\n"));

    // One that never ends its line is cut off once it passes the limit, unanswered.
    QLocalSocket flooder;
    flooder.connectToServer(path);
    QVERIFY(flooder.waitForConnected(10000));
    flooder.write(R"({"version":1,"paths":["/)" + QByteArray(LaunchMessage::kMaxBytes, 'a'));
    QTRY_COMPARE_WITH_TIMEOUT(flooder.state(), QLocalSocket::UnconnectedState, 60000);
    QCOMPARE(flooder.bytesAvailable(), 0);
    QCOMPARE(received.size(), 0);
}

void TestSingleInstance::refusesOtherUsers()
{
    if (::geteuid() != 0)
        QSKIP("connecting as another user needs root");
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/instance");
    InstanceServer server;
    QVERIFY(server.listen(path));
    QSignalSpy received(&server, &InstanceServer::filesReceived);
    // Open the file system's door, so that what turns the stranger away is the peer check.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));

    QProcess stranger;
    TestSupport::startSelfAsChild(stranger, kStrangerSwitch, {path});
    QSignalSpy finished(&stranger, &QProcess::finished);
    QVERIFY(finished.wait(60000));
    if (stranger.exitCode() == kCannotBecomeStranger)
        QSKIP("this machine does not let root become another user");
    QCOMPARE(stranger.exitCode(), int(InstanceHandOff::Outcome::notTaken));
    QCOMPARE(received.size(), 0);
}

// The stranger: this program again, turned into the user "nobody", handing a file over at the
// path it is given; its exit code is the outcome.
static int strangerMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        return kCannotBecomeStranger;
    return int(InstanceHandOff::send(QString::fromLocal8Bit(argv[1]), {QStringLiteral("/tmp/stranger.mp4")}));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kStrangerSwitch))
        return strangerMain(argc, argv);
    QApplication app(argc, argv);
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SingleInstance.moc"
