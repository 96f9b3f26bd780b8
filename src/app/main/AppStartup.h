#pragma once

#include "main/AppContext.h"

#include <QCoroTask>
#include <memory>

// The start-up sequence: every step waits for the one before. Guarded steps print their Korean
// message on the debug console and start-up goes on, so the window opens even with no tools.
class AppStartup {
public:
    static QCoro::Task<std::unique_ptr<AppContext>> run();
};
