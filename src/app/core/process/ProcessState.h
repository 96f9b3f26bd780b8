#pragma once

#include <QString>

// Life of one streamed process: running, then completed (exit 0), failed (other code) or
// cancelled (killed through the runner; stays so whatever the exit code).
enum class ProcessState { running, completed, failed, cancelled };

inline QString toString(ProcessState state)
{
    switch (state) {
    case ProcessState::running: return QStringLiteral("ProcessState.running");
    case ProcessState::completed: return QStringLiteral("ProcessState.completed");
    case ProcessState::failed: return QStringLiteral("ProcessState.failed");
    case ProcessState::cancelled: return QStringLiteral("ProcessState.cancelled");
    }
    return {};
}
