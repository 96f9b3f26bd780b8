#pragma once

#include "BatchCommand.h"

// virelta tools [--json]: where ffmpeg, ffprobe and yt-dlp were found, and each hardware encoder
// family ffmpeg lists with whether a test encode proved it (HardwareEncoderCheck, cached).
// virelta tools install TOOL… [--json]: installs them into the application's tools folder
// through the tool installer, one after the other.
class ToolsCommand : public BatchCommand {
    Q_OBJECT
public:
    using BatchCommand::BatchCommand;

    QCoro::Task<int> run(QStringList words) override;

private:
    QCoro::Task<int> showAvailability(bool json);
    QCoro::Task<int> install(QStringList tools, bool json);
};
