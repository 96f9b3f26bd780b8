#include "MainAppWindow.h"

#include "core/InterruptWatcher.h"
#include "core/process/RunningProcess.h"
#include "main/AppStartup.h"
#include "main/VireltaApp.h"

#include <QApplication>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

namespace {

QCoro::Task<> startApplication(MainAppWindow &window, std::unique_ptr<AppContext> &context)
{
    context = co_await AppStartup::run();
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
    auto startup = startApplication(window, context);
    const int code = app.exec();
    context.reset();
    return code;
}
