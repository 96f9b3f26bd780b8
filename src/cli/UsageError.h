#pragma once

#include "core/VireltaException.h"

// A command line that cannot be run: an unknown option, a value out of range, a missing input.
// Reported as one line on standard error; the exit code is ExitCode::usage.
class UsageError : public VireltaException {
public:
    explicit UsageError(QString message) : VireltaException(QStringLiteral("UsageError"), std::move(message)) {}
};
