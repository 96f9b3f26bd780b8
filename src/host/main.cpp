#include "MainAppWindow.h"

#include "core/process/RunningProcess.h"
#include "main/AppStartup.h"
#include "main/VireltaApp.h"

#include <QApplication>

namespace {

QCoro::Task<> startApplication(MainAppWindow &window, std::unique_ptr<AppContext> &context)
{
    context = co_await AppStartup::run();
    window.setCentralWidget(new VireltaApp(*context, &window));
    window.show();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VireltaPro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Virelta Pro"));
    QApplication::setApplicationVersion(QStringLiteral(VIRELTA_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);

    // No child process outlives the application: polite signal first, the forced one after.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        RunningProcess::terminateAll(std::chrono::seconds(5));
    });

    MainAppWindow window;
    std::unique_ptr<AppContext> context;
    auto startup = startApplication(window, context);
    const int code = app.exec();
    context.reset();
    return code;
}
