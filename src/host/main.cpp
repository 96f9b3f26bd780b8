#include "MainAppWindow.h"

#include "core/InterruptWatcher.h"
#include "core/FailureReason.h"
#include "core/process/RunningProcess.h"
#include "main/AppStartup.h"
#include "main/VireltaApp.h"

#include <QApplication>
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
    window.setCentralWidget(new VireltaApp(*context, &window));
    window.show();
}

// How long children get to end after SIGTERM before they are killed.
constexpr std::chrono::seconds kQuitGrace(5);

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

    MainAppWindow window;
    std::unique_ptr<AppContext> context;
    // Started inside the loop, so that a failure before the first wait can still end it.
    std::optional<QCoro::Task<>> startup;
    QTimer::singleShot(0, &app, [&] { startup.emplace(startApplication(window, context)); });
    const int code = app.exec();
    context.reset();
    return code;
}
