/*
 * Parses the tools command line and takes one of two paths. With no positional words it reports
 * where each tool was found and the hardware encoder families, as aligned text or one JSON
 * document. With "install" and tool names it installs each tool in turn through the
 * DependencyManager, reporting each one through BatchCommand's progress and outcome calls. An
 * unknown subcommand or tool name raises UsageError before any work begins.
 */
#include "ToolsCommand.h"

#include "CommandLine.h"
#include "ExitCode.h"
#include "ProgressPrinter.h"
#include "TerminalText.h"

#include "core/FailureReason.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "services/DependencyManager.h"

#include <QDir>

namespace {

// This order sets the order of the names in the help and in the error messages.
const QStringList kTools = QStringList() << QStringLiteral("ffmpeg") << QStringLiteral("ffprobe") << QStringLiteral("yt-dlp");

nlohmann::ordered_json pathJson(const std::optional<QString> &path)
{
    // A tool that was not found is written as JSON null.
    return path ? nlohmann::ordered_json(path->toStdString()) : nlohmann::ordered_json(nullptr);
}

QCoro::Task<> installOne(DependencyManager &manager, QString tool)
{
    // Anything other than ffmpeg or ffprobe installs yt-dlp; run has already checked every name
    // against kTools.
    if (tool == QStringLiteral("ffmpeg"))
        co_await manager.downloadFFmpeg();
    else if (tool == QStringLiteral("ffprobe"))
        co_await manager.downloadFFprobe();
    else
        co_await manager.downloadYtDlp();
}

} // namespace

QCoro::Task<int> ToolsCommand::run(QStringList words)
{
    CommandLine line(QStringLiteral("tools"), tr("[install TOOL…] [옵션]"),
                     tr("ffmpeg, ffprobe, yt-dlp를 어디서 찾았는지와 이 컴퓨터에서 쓸 수 있는 하드웨어 인코더를 "
                                    "보여 주거나, 도구 폴더에 설치합니다."));
    line.addArgument(QStringLiteral("install TOOL…"), tr("설치할 도구: ") + kTools.join(QStringLiteral(", ")));
    line.addOption(QCommandLineOption(QStringLiteral("json"), tr("결과를 JSON으로 씁니다")));
    // When parse returns false the command ends with success and does no work.
    if (!parse(line, words))
        co_return ExitCode::success;
    const bool json = line.isSet(QStringLiteral("json"));
    QStringList positional = line.positional();
    if (positional.isEmpty())
        co_return co_await showAvailability(json);
    // takeFirst removes the subcommand from this copy, so the message reads the parsed list again
    // to name the word that was given.
    if (positional.takeFirst() != QStringLiteral("install"))
        throw UsageError(tr("알 수 없는 하위 명령입니다: ") + line.positional().first());
    if (positional.isEmpty())
        throw UsageError(tr("설치할 도구를 지정하세요: ") + kTools.join(QStringLiteral(", ")));
    // Every name is checked before any download, so a misspelt last name stops the whole run with
    // nothing installed.
    for (const QString &tool : positional) {
        if (!kTools.contains(tool))
            throw UsageError(tr("알 수 없는 도구입니다: %1 (가능한 값: %2)").arg(tool, kTools.join(QStringLiteral(", "))));
    }
    co_return co_await install(positional, json);
}

QCoro::Task<int> ToolsCommand::showAvailability(bool json)
{
    AppContext *app = co_await openContext(AppStartup::Options::buildOnly());
    // Without a context there is nothing to look up; the command fails.
    if (!app)
        co_return ExitCode::failure;
    const BinaryAvailability availability = co_await app->toolLocator->checkBinaryAvailability();
    // Test encodes the first time this ffmpeg is seen, the kept result afterwards.
    auto checking = app->ffmpeg->hardwareCheck().check();
    const QList<HardwareFamilyStatus> hardware = co_await std::move(checking);
    if (json) {
        nlohmann::ordered_json document;
        document["ffmpeg"] = pathJson(availability.ffmpeg);
        document["ffprobe"] = pathJson(availability.ffprobe);
        document["yt-dlp"] = pathJson(availability.ytDlp);
        document["hardware"] = nlohmann::ordered_json::array();
        for (const HardwareFamilyStatus &family : hardware)
            document["hardware"].push_back(family.toJson());
        // The keys use the tool names as typed on the command line, not the member names.
        _console.json(document);
        co_return ExitCode::success;
    }
    const auto show = [this](const QString &tool, const QString &text) {
        // The names are padded to 9 columns so the values line up: "yt-dlp" gets 3 spaces and
        // "하드웨어", 8 columns wide, gets 1.
        _console.out(TerminalText::pad(tool, 9) + text);
    };
    show(QStringLiteral("ffmpeg"), availability.ffmpeg.value_or(tr("없음")));
    show(QStringLiteral("ffprobe"), availability.ffprobe.value_or(tr("없음")));
    show(QStringLiteral("yt-dlp"), availability.ytDlp.value_or(tr("없음")));
    // One line per family, each under the same "하드웨어" heading.
    for (const HardwareFamilyStatus &family : hardware) {
        show(tr("하드웨어"), QStringLiteral("%1: %2 (%3)")
                                            .arg(displayName(family.family),
                                                 family.verified ? tr("사용 가능") : tr("확인 안 됨"),
                                                 family.encoders.join(QStringLiteral(", "))));
    }
    co_return ExitCode::success;
}

QCoro::Task<int> ToolsCommand::install(QStringList tools, bool json)
{
    openProgress(json);
    AppContext *app = co_await openContext(AppStartup::Options::buildOnly());
    if (!app)
        co_return ExitCode::failure;
    DependencyManager &manager = *app->dependencyManager;
    // One run: tools that share an archive fetch it once.
    manager.beginRun();
    for (const QString &tool : tools) {
        // The tool name serves as the progress key, the input and the label alike.
        started(tool, tool, tool);
        // The download has no fraction, so a live bar shows the moving block and the elapsed time.
        printer()->update(tool, std::nullopt, tr("내려받아 설치하는 중"));
        try {
            co_await installOne(manager, tool);
            // The output path is the tools folder joined with the tool name.
            finished(tool, TaskOutcome::completed(tool, tool, QDir(PlatformPaths::getToolsDirectory()).filePath(tool)));
        } catch (...) {
            // Every exception becomes a failed outcome and the loop moves on to the next tool.
            finished(tool, TaskOutcome::failed(tool, tool, FailureReason::of(std::current_exception())));
        }
    }
    // Reached after every tool, since each failure is caught inside the loop.
    manager.endRun();
    co_return co_await finishRun();
}
