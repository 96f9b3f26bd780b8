#pragma once

#include "Command.h"

#include "models/MediaInfo.h"

// virelta probe FILE… [--json]: what the file list shows of each file (container, duration,
// size, streams), or the MediaInfo records as a JSON array.
class ProbeCommand : public Command {
    Q_OBJECT
public:
    using Command::Command;

    QCoro::Task<int> run(QStringList words) override;

private:
    void print(const MediaInfo &info);
};
