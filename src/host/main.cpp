#include "InstanceHandOff.h"
#include "InstanceServer.h"
#include "LaunchMessage.h"
#include "MainAppWindow.h"

#include "core/Diagnostics.h"
#include "core/FailureReason.h"
#include "core/InterruptWatcher.h"
#include "core/process/RunningProcess.h"
#include "main/AppStartup.h"
#include "main/VireltaApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {

// Exit code of a start-up that could not finish.
constexpr int kStartupFailed = 1;

// A start-up step that cannot be done leaves nothing to show: the user is told why (on standard
// error too, for a terminal or a log), and the program ends with a failure code. With no screen to
// show it on (the offscreen and minimal platforms), nobody could close the box, so it is not shown.
void reportStartupFailure(MainAppWindow &window, const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        QCoreApplication::exit(kStartupFailed);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Critical, QCoreApplication::translate("VireltaPro", "Virelta Pro"), text,
                                QMessageBox::Close, &window);
    // The reason may quote a path or a tool's output.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, [] { QCoreApplication::exit(kStartupFailed); });
    box->open();
}

QCoro::Task<> startApplication(MainAppWindow &window, std::unique_ptr<AppContext> &context)
{
    try {
        // The window shows at once; the tools are looked up once its first frame is up.
        AppStartup::Options options;
        options.guardedStepsInBackground = true;
        options.keepQueue = true;
        context = co_await AppStartup::run(options);
        // The screens reach the host's file and folder dialogs through this channel.
        context->fileDialogChannel = &window.fileDialogChannel();
    } catch (const std::exception &error) {
        reportStartupFailure(window, FailureReason::startupFailed(error));
        co_return;
    }
    window.setRootView(new VireltaApp(*context, &window));
    window.show();
}

// How long children get to end after SIGTERM before they are killed.
constexpr std::chrono::seconds kQuitGrace(5);

// The files named on the command line (a file manager's "Open with" passes them), as absolute
// paths. --help and --version answer here and end the program.
QStringList filesFromCommandLine(const QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("VireltaPro", "미디어 파일 변환, 편집, 다운로드"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QCoreApplication::translate("VireltaPro", "변환 목록에 추가할 미디어 파일"),
                                 QCoreApplication::translate("VireltaPro", "[파일…]"));
    parser.process(app);
    return LaunchMessage::absolutePaths(parser.positionalArguments(), QDir::currentPath());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VireltaPro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Virelta Pro"));
    QApplication::setApplicationVersion(QStringLiteral(VIRELTA_VERSION));
    // The desktop matches the window to the installed entry (its name and icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("virelta-pro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/look/virelta-pro.svg")));
    QApplication::setQuitOnLastWindowClosed(true);

    // No child process outlives the application: polite signal first, the forced one after.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { RunningProcess::terminateAll(kQuitGrace); });
#ifndef QT_NO_SESSIONMANAGER
    // The desktop session is ending: the same stop, while the session manager still waits for us.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager &) {
        RunningProcess::terminateAll(kQuitGrace);
    });
#endif
    // SIGTERM, SIGINT and SIGHUP quit through the event loop, so the stop above runs; a second
    // signal while quitting does not wait for the grace period.
    InterruptWatcher interrupts;
    QObject::connect(&interrupts, &InterruptWatcher::interrupted, &app, [](int signalNumber, int count) {
        if (count > 1)
            RunningProcess::terminateAll(std::chrono::seconds(0));
        QCoreApplication::exit(128 + signalNumber);
    });

    // One window per user: a window that is already running takes the files and comes to the
    // front, and this launch ends before it opens any store.
    const QStringList files = filesFromCommandLine(app);
    const QString serverPath = InstanceServer::defaultPath();
    switch (InstanceHandOff::send(serverPath, files)) {
    case InstanceHandOff::Outcome::delivered: return 0;
    case InstanceHandOff::Outcome::notTaken:
        std::fprintf(stderr, "%s\n",
                     QCoreApplication::translate("VireltaPro",
                                                 "Virelta Pro 창이 이미 열려 있지만 응답하지 않습니다. 그 창을 닫고 "
                                                 "다시 실행하세요.")
                         .toLocal8Bit()
                         .constData());
        return kStartupFailed;
    case InstanceHandOff::Outcome::noInstance: break;
    }
    InstanceServer instances;
    if (!serverPath.isEmpty() && !instances.listen(serverPath))
        Diagnostics::print("main", QStringLiteral("Later launches open their own window: ") + instances.errorString());

    MainAppWindow window;
    window.openFiles(files);
    QObject::connect(&instances, &InstanceServer::filesReceived, &window, &MainAppWindow::openFiles);
    std::unique_ptr<AppContext> context;
    // Started inside the loop, so that a failure before the first wait can still end it.
    std::optional<QCoro::Task<>> startup;
    QTimer::singleShot(0, &app, [&] { startup.emplace(startApplication(window, context)); });
    const int code = app.exec();
    context.reset();
    return code;
}
