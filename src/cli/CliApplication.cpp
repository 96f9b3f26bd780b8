#include "CliApplication.h"

#include "Command.h"
#include "ConvertCommand.h"
#include "DownloadCommand.h"
#include "EditCommand.h"
#include "ExitCode.h"
#include "PluginsCommand.h"
#include "ProbeCommand.h"
#include "TerminalText.h"
#include "ToolsCommand.h"
#include "UsageError.h"

#include "core/InterruptWatcher.h"
#include "core/PathEncoding.h"
#include "core/process/RunningProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QLoggingCategory>
#include <QTimer>

#include <cstdio>

namespace {

template<typename C>
std::function<std::unique_ptr<Command>(Console &)> maker()
{
    return [](Console &console) { return std::make_unique<C>(console); };
}

// How long a child gets to end after SIGTERM when virelta quits with work still running.
constexpr std::chrono::seconds kQuitGrace(5);

// Diagnostic lines (--verbose) quote tool output and titles: printable, like everything else.
void printDiagnostic(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString text = TerminalText::printable(qFormatLogMessage(type, context, message));
    const QByteArray line = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

CliApplication::CliApplication(QObject *parent) : QObject(parent)
{
    _commands.push_back({QStringLiteral("probe"), tr("미디어 파일의 형식, 길이, 크기, 스트림을 보여 줍니다"), maker<ProbeCommand>()});
    _commands.push_back({QStringLiteral("convert"), tr("작업 큐로 파일을 변환합니다 (프리셋, 코덱, CRF)"), maker<ConvertCommand>()});
    _commands.push_back({QStringLiteral("edit"), tr("자르기, 병합, 속도, 크기, 회전, 뒤집기"), maker<EditCommand>()});
    _commands.push_back({QStringLiteral("download"), tr("온라인 동영상을 내려받습니다"), maker<DownloadCommand>()});
    _commands.push_back({QStringLiteral("tools"), tr("ffmpeg, ffprobe, yt-dlp를 확인하거나 설치합니다"), maker<ToolsCommand>()});
    _commands.push_back({QStringLiteral("plugins"), tr("플러그인 목록, 설치, 제거, 업데이트"), maker<PluginsCommand>()});
}

CliApplication::~CliApplication() = default;

int CliApplication::exec(const QStringList &arguments, const QStringList &undecodable)
{
    // The diagnostic console is for developers; --verbose turns it on.
    QLoggingCategory::setFilterRules(QStringLiteral("virelta.diag=false"));
    qInstallMessageHandler(printDiagnostic);
    _interrupts = std::make_unique<InterruptWatcher>();
    connect(_interrupts.get(), &InterruptWatcher::interrupted, this,
            [this](int signalNumber, int count) { QCoro::Task<> stopping = onInterrupted(signalNumber, count); });
    QTimer::singleShot(0, this,
                       [this, arguments, undecodable] { QCoro::Task<> running = runCommand(arguments, undecodable); });
    const int exitCode = QCoreApplication::exec();
    // Whatever is still running (an interrupted probe, an installer's download) ends with us.
    RunningProcess::terminateAll(kQuitGrace);
    // An interrupt that cancelled the work ends the loop while the command still waits for the
    // last events of that work (a queued resumption, a stopped process); they are let in so that
    // it unwinds rather than staying suspended with what it holds. Having reported, it starts
    // nothing new.
    if (!_commandEnded && _command && _command->settledByInterrupt()) {
        QEventLoop unwinding;
        connect(this, &CliApplication::commandEnded, &unwinding, &QEventLoop::quit);
        QTimer::singleShot(kQuitGrace, &unwinding, &QEventLoop::quit);
        unwinding.exec();
        // The stopped processes' ends are queued for work that outlives the run (a conversion
        // still starting): a few rounds let those resumptions run too.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    return exitCode;
}

QCoro::Task<> CliApplication::runCommand(QStringList arguments, QStringList undecodable)
{
    const auto ended = qScopeGuard([this] {
        _commandEnded = true;
        emit commandEnded();
    });
    if (!undecodable.isEmpty()) {
        _console.error(PathEncoding::unreadableNameText(undecodable.first()));
        finish(ExitCode::usage);
        co_return;
    }
    QStringList words = arguments.mid(1);
    if (words.isEmpty()) {
        _console.write(Console::Stream::err, helpText());
        finish(ExitCode::usage);
        co_return;
    }
    const QString name = words.takeFirst();
    if (name == QStringLiteral("--help") || name == QStringLiteral("-h") || name == QStringLiteral("help")) {
        _console.write(Console::Stream::out, helpText());
        finish(ExitCode::success);
        co_return;
    }
    if (name == QStringLiteral("--version")) {
        _console.out(QStringLiteral("virelta ") + QCoreApplication::applicationVersion());
        finish(ExitCode::success);
        co_return;
    }
    const auto entry = std::find_if(_commands.cbegin(), _commands.cend(), [&name](const Entry &e) { return e.name == name; });
    if (entry == _commands.cend()) {
        _console.error(tr("알 수 없는 명령입니다: %1 ('virelta --help'로 명령 목록을 봅니다)").arg(name));
        finish(ExitCode::usage);
        co_return;
    }
    _command = entry->make(_console);
    int exitCode = ExitCode::success;
    try {
        exitCode = co_await _command->run(words);
    } catch (const UsageError &error) {
        const QString command = _command->usageName().isEmpty() ? name : _command->usageName();
        _console.error(tr("%1 ('virelta %2 --help'로 사용법을 봅니다)").arg(error.message(), command));
        exitCode = ExitCode::usage;
    } catch (const std::exception &error) {
        _console.error(QString::fromUtf8(error.what()));
        exitCode = ExitCode::failure;
    }
    // While an interrupt is cancelling the work, it decides when virelta ends: the run may
    // end first, with child processes still on their way out.
    if (!_interrupting)
        finish(exitCode);
}

QCoro::Task<> CliApplication::onInterrupted(int signalNumber, int count)
{
    const int exitCode = ExitCode::signalBase + signalNumber;
    // However the command's run ends from now on, the exit code says it was stopped.
    _stoppedBy = exitCode;
    if (count > 1 || !_command) {
        // A second Ctrl-C does not wait for a polite cancel.
        RunningProcess::terminateAll(std::chrono::seconds(0));
        finish(exitCode);
        co_return;
    }
    _console.err(tr("virelta: 중지하는 중입니다… (한 번 더 누르면 바로 끝냅니다)"));
    _interrupting = true;
    co_await _command->interrupt();
    finish(exitCode);
}

void CliApplication::finish(int exitCode)
{
    if (_finished)
        return;
    _finished = true;
    QCoreApplication::exit(_stoppedBy.value_or(exitCode));
}

QString CliApplication::helpText() const
{
    QString text = tr("사용법: virelta <명령> [옵션]\n\n"
        "Virelta Pro의 명령줄 도구: 창에서 파일에 하는 일을 터미널에서 합니다.\n\n명령:\n");
    for (const Entry &entry : _commands)
        text += QStringLiteral("  ") + TerminalText::pad(entry.name, 11) + entry.summary + QLatin1Char('\n');
    text += tr("\n옵션:\n"
        "  -h, --help     이 도움말 (명령 뒤에 쓰면 그 명령의 도움말)\n"
        "  --version      버전\n\n"
        "종료 코드: 0 모두 성공, 1 실패한 작업이 있음, 2 잘못된 명령줄, 130 Ctrl-C로 중지\n");
    return text;
}
