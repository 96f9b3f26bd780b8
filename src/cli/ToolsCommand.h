#pragma once

#include "Command.h"

// virelta tools [--json]: where ffmpeg, ffprobe and yt-dlp were found.
// virelta tools install TOOL… [--json]: installs them into the application's tools folder
// through the tool installer, one after the other.
class ToolsCommand : public Command {
    Q_OBJECT
public:
    using Command::Command;

    QCoro::Task<int> run(QStringList words) override;

private:
    QCoro::Task<int> showAvailability(bool json);
    QCoro::Task<int> install(QStringList tools, bool json);
};
