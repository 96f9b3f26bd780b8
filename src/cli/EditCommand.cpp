/*
 * Runs one fixed edit from the command line. The operation word picks an entry of kOperations.
 * parseOperation declares that operation's options, checks them and wraps the edit-service call in
 * a Request lambda. run then opens the application context, hands that lambda the service, and
 * turns the resulting task's status into a completed, cancelled or failed outcome. The output path
 * is settled while parsing, from -o or generated next to the input, and is refused there if it is
 * an input or already exists without --overwrite. interrupt shares _service, _input and _output
 * with run so it can cancel the edit under way and report it.
 */
#include "EditCommand.h"

#include "CommandLine.h"
#include "ExitCode.h"
#include "InputFiles.h"
#include "ProgressPrinter.h"
#include "TerminalText.h"
#include "TimeArgument.h"

#include "core/FailureReason.h"
#include "core/OutputFile.h"
#include "models/Limits.h"
#include "providers/EditInputCheck.h"
#include "services/EditOutputPath.h"
#include "services/EditService.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Option names used both to declare and to read the options, so the two spellings cannot drift
// apart.
const QString kOutput = QStringLiteral("output");
const QString kJson = QStringLiteral("json");
const QString kOverwrite = QStringLiteral("overwrite");

// One edit's word with its help texts; summary and synopsis are only marked with QT_TRANSLATE_NOOP
// here and pass through tr() where they are displayed.
struct Operation {
    const char *name;
    const char *summary;  // translated where shown
    const char *synopsis; // translated where shown
};

// The order here is the order of the help listing and of operationNames; parseOperation finds an
// entry only when the operation word equals its name exactly.
constexpr std::array<Operation, 6> kOperations{{
    {"trim", QT_TRANSLATE_NOOP("EditCommand", "--start와 --end 사이만 남깁니다"), QT_TRANSLATE_NOOP("EditCommand", "FILE --start TIME --end TIME [--mode lossless|precise] [옵션]")},
    {"merge", QT_TRANSLATE_NOOP("EditCommand", "여러 파일을 순서대로 이어 붙입니다 (형식이 같으면 스트림 복사, 다르면 첫 파일 형식으로 다시 인코딩)"),
     QT_TRANSLATE_NOOP("EditCommand", "FILE FILE… [옵션]")},
    {"speed", QT_TRANSLATE_NOOP("EditCommand", "재생 속도를 바꿉니다 (0.25배부터 4배)"), QT_TRANSLATE_NOOP("EditCommand", "FILE --factor F [옵션]")},
    {"resize", QT_TRANSLATE_NOOP("EditCommand", "해상도를 바꿉니다 (기본: 비율 유지, 여백 추가)"), QT_TRANSLATE_NOOP("EditCommand", "FILE --width W --height H [--stretch] [옵션]")},
    {"rotate", QT_TRANSLATE_NOOP("EditCommand", "회전합니다"), QT_TRANSLATE_NOOP("EditCommand", "FILE --angle A [옵션]")},
    {"flip", QT_TRANSLATE_NOOP("EditCommand", "뒤집습니다"), QT_TRANSLATE_NOOP("EditCommand", "FILE --direction D [옵션]")},
}};

// Joins every operation name for error messages, e.g. "trim, merge, speed, resize, rotate, flip".
QString operationNames()
{
    QStringList names;
    for (const Operation &operation : kOperations)
        names << QString::fromLatin1(operation.name);
    return names.join(QStringLiteral(", "));
}

// The value of an option the edit cannot do without.
QString required(const QString &name, const std::optional<QString> &value)
{
    // A missing option throws UsageError naming it rather than running with some default; e.g.
    // trim without --end stops here with "--end".
    if (!value)
        throw UsageError(QCoreApplication::translate("EditCommand", "--%1을(를) 지정하세요").arg(name));
    return *value;
}

} // namespace

EditCommand::EditCommand(Console &console, QObject *parent) : BatchCommand(console, parent) {}

EditCommand::~EditCommand() = default;

QCoro::Task<int> EditCommand::run(QStringList words)
{
    // With no operation word there is nothing to dispatch, so the valid names are listed in the
    // error.
    if (words.isEmpty())
        throw UsageError(tr("편집을 지정하세요: ") + operationNames());
    const QString operation = words.takeFirst();
    // Help for the whole command is only recognised as the first word; after an operation word,
    // --help reaches that operation's own CommandLine instead.
    if (operation == QStringLiteral("--help") || operation == QStringLiteral("-h")) {
        _console.write(Console::Stream::out, overviewHelp());
        co_return ExitCode::success;
    }
    bool json = false;
    // A nullopt request means the operation's help was printed, which ends as success rather than
    // as an error.
    const std::optional<Request> request = parseOperation(operation, words, json);
    if (!request)
        co_return ExitCode::success;

    // The remark goes to standard error before the progress display opens.
    if (!request->remark.isEmpty())
        _console.err(QStringLiteral("virelta: ") + request->remark);
    openProgress(json);
    // For merge the first input stands for the whole edit in the label and the outcome.
    _input = request->inputs.first();
    _output = request->output;
    // The context is opened only after the whole command line has been checked, so a usage error
    // never starts the services.
    AppContext *app = co_await openContext(AppStartup::Options::buildOnlyProbing(request->inputs.size()));
    if (!app)
        co_return ExitCode::failure;
    // Kept for interrupt; until this is set, interrupt returns without doing anything.
    _service = app->editService;

    const QString label = QFileInfo(_input).fileName();
    started(_input, _output, label);
    // The bar is keyed by the output path, the same key started and finished use; it shows the
    // operation name and no fraction yet.
    printer()->update(_output, std::nullopt, operation);
    TaskOutcome outcome;
    try {
        // The lambda built in parseOperation receives the service, the output and the overwrite
        // flag; anything it throws is caught below and becomes a failed outcome.
        const std::shared_ptr<EditTask> task = co_await request->call(*_service, _output, request->overwrite);
        // Any status other than completed or cancelled counts as failed; a missing error message
        // falls back to "Edit failed" before FailureReason explains it with the input and output
        // as context.
        if (task->status() == EditTaskStatus::completed)
            outcome = TaskOutcome::completed(_input, label, task->outputPath());
        else if (task->status() == EditTaskStatus::cancelled)
            outcome = TaskOutcome::cancelled(_input, label);
        else
            outcome = TaskOutcome::failed(_input, label,
                                          FailureReason::explain(task->errorMessage().value_or(QStringLiteral("Edit failed")),
                                                                 FailureReason::contextOf(_input, task->outputPath()))
                                              .reason);
    } catch (...) {
        // Exceptions are explained with only the input as context, as no task and so no output
        // path came back.
        outcome = TaskOutcome::failed(_input, label, FailureReason::explain(std::current_exception(), FailureReason::contextOf(_input)).reason);
    }
    finished(_output, outcome);
    // The exit code comes from finishRun after the outcome has been recorded by finished.
    co_return co_await finishRun();
}

QCoro::Task<> EditCommand::interrupt()
{
    // Returns at once before the service is set, or once reported() holds.
    if (!_service || reported())
        co_return;
    _interrupting = true;
    // The service stops the edit's ffmpeg and removes what it had begun.
    co_await _service->cancelAll();
    // The cancelled outcome is recorded here and reportNow is called at once, rather than waiting
    // for run to reach finishRun.
    finished(_output, TaskOutcome::cancelled(_input, QFileInfo(_input).fileName()));
    reportNow();
}

std::optional<EditCommand::Request> EditCommand::parseOperation(const QString &operation, const QStringList &words, bool &json)
{
    // Unknown operations are refused before any option is declared, with the valid names listed.
    const auto known = std::find_if(kOperations.cbegin(), kOperations.cend(),
                                    [&operation](const Operation &o) { return operation == QLatin1String(o.name); });
    if (known == kOperations.cend())
        throw UsageError(tr("알 수 없는 편집입니다: %1 (가능한 값: %2)").arg(operation, operationNames()));

    // The synopsis and summary, stored untranslated, are translated now under the EditCommand
    // context they were marked with.
    CommandLine line(QStringLiteral("edit ") + operation, tr(known->synopsis), tr(known->summary) + QLatin1Char('.'));
    const bool isMerge = operation == QStringLiteral("merge");
    // Merge takes two or more positionals and every other edit exactly one; the label only
    // describes this, the counts are enforced after parsing.
    line.addArgument(isMerge ? QStringLiteral("FILE FILE…") : QStringLiteral("FILE"),
                     isMerge ? tr("이어 붙일 파일, 순서대로") : tr("편집할 미디어 파일"));
    // Only the chosen operation's options are declared, so e.g. --factor is not an option of trim.
    if (operation == QStringLiteral("trim")) {
        line.addOption(QCommandLineOption(QStringLiteral("start"), tr("시작 시각: 초, 분:초 또는 시:분:초 (소수 가능)"), QStringLiteral("TIME")));
        line.addOption(QCommandLineOption(QStringLiteral("end"), tr("끝 시각 (시작보다 뒤)"), QStringLiteral("TIME")));
        line.addOption(QCommandLineOption(QStringLiteral("mode"), tr("lossless (빠름, 키프레임에서 자름, 기본) 또는 precise (재인코딩)"),
                                          QStringLiteral("MODE")));
    } else if (operation == QStringLiteral("speed")) {
        line.addOption(QCommandLineOption(QStringLiteral("factor"), tr("속도 배율, 0.25부터 4"), QStringLiteral("F")));
    } else if (operation == QStringLiteral("resize")) {
        line.addOption(QCommandLineOption(QStringLiteral("width"), tr("너비 (픽셀)"), QStringLiteral("W")));
        line.addOption(QCommandLineOption(QStringLiteral("height"), tr("높이 (픽셀)"), QStringLiteral("H")));
        line.addOption(QCommandLineOption(QStringLiteral("stretch"), tr("비율을 유지하지 않고 정확히 그 크기로 늘립니다")));
    } else if (operation == QStringLiteral("rotate")) {
        // The valid angles come from CommandLine::choices for the enum, so the help follows the
        // values the enum accepts.
        line.addOption(QCommandLineOption(QStringLiteral("angle"), tr("회전: ") + CommandLine::choices<RotateAngle>(), QStringLiteral("A")));
    } else if (operation == QStringLiteral("flip")) {
        line.addOption(QCommandLineOption(QStringLiteral("direction"), tr("뒤집기: ") + CommandLine::choices<FlipDirection>(),
                                          QStringLiteral("D")));
    }
    // Every operation shares -o/--output, --overwrite and --json.
    line.addOption(QCommandLineOption(QStringList() << QStringLiteral("o") << kOutput,
                                      isMerge ? tr("출력 파일 (기본: 첫 파일 옆에 '{이름}_merged_{밀리초}.{확장자}')")
                                              : tr("출력 파일 (기본: 입력 옆에 '{이름}_{편집}_{밀리초}.{확장자}')"),
                                      QStringLiteral("FILE")));
    line.addOption(QCommandLineOption(kOverwrite, tr("출력 파일이 이미 있으면 바꿉니다 (없으면 거부합니다)")));
    line.addOption(QCommandLineOption(kJson, tr("끝에 결과 요약을 JSON으로 씁니다")));
    // parse returns false when help was shown; run takes the nullopt as success.
    if (!parse(line, words))
        return std::nullopt;
    // Handed back through the reference because Request does not carry it.
    json = line.isSet(kJson);

    Request request;
    request.inputs = line.positional();
    // e.g. "edit merge a.mp4" is refused here, and "edit speed a.mp4 b.mp4" on the next check.
    if (isMerge && request.inputs.size() < 2)
        throw UsageError(tr("merge에는 두 개 이상의 파일이 필요합니다"));
    if (!isMerge && request.inputs.size() > 1)
        throw UsageError(tr("%1은(는) 파일 하나만 받습니다").arg(operation));
    // Every input is checked for existence before any option value, so a missing file is reported
    // before a bad time or factor.
    InputFiles::requireExisting(request.inputs, tr("편집할 파일"));
    // Used by each single-input edit; merge captures the full list instead.
    const QString input = request.inputs.first();

    // suffix names the edit in a generated output name; resize is only held as a size here because
    // its call needs the output path, known further down.
    QString suffix;
    std::optional<QSize> resize;
    if (operation == QStringLiteral("trim")) {
        const QString startText = required(QStringLiteral("start"), line.value(QStringLiteral("start")));
        const QString endText = required(QStringLiteral("end"), line.value(QStringLiteral("end")));
        // e.g. --start 1:30 --end 90 parses both to 90 seconds, and the check below refuses it
        // because the end must be strictly later.
        const std::optional<std::chrono::microseconds> start = TimeArgument::parse(startText);
        if (!start)
            throw CommandLine::refused(QStringLiteral("start"), startText, tr("예: 90, 1:30, 00:01:30.5"));
        const std::optional<std::chrono::microseconds> end = TimeArgument::parse(endText);
        if (!end)
            throw CommandLine::refused(QStringLiteral("end"), endText, tr("예: 90, 1:30, 00:01:30.5"));
        if (*end <= *start)
            throw CommandLine::refused(QStringLiteral("end"), endText, tr("--start보다 뒤여야 합니다"));
        // --mode is optional and lossless when absent.
        const TrimMode mode = line.enumValue<TrimMode>(QStringLiteral("mode")).value_or(TrimMode::lossless);
        // The lambda copies the input, times and mode, so it holds everything the edit needs after
        // parsing returns.
        request.call = [input, start = *start, end = *end, mode](EditService &service, QString output, bool overwrite) {
            return service.trim(input, output, start, end, mode, overwrite);
        };
        suffix = QString::fromLatin1(EditOutputPath::kTrimmed);
    } else if (isMerge) {
        // Copied so the lambda owns its own list of inputs.
        const QStringList inputs = request.inputs;
        request.call = [inputs](EditService &service, QString output, bool overwrite) {
            return service.merge(inputs, output, overwrite);
        };
        suffix = QString::fromLatin1(EditOutputPath::kMerged);
    } else if (operation == QStringLiteral("speed")) {
        // Called only for its throw; the next line dereferences the factor on the strength of this
        // check.
        required(QStringLiteral("factor"), line.value(QStringLiteral("factor")));
        // The bounds from Limits are passed to the reader along with the option name.
        const double factor = *line.realValue(QStringLiteral("factor"), Limits::kMinSpeed, Limits::kMaxSpeed);
        request.call = [input, factor](EditService &service, QString output, bool overwrite) {
            return service.changeSpeed(input, output, factor, overwrite);
        };
        suffix = QString::fromLatin1(EditOutputPath::kSpeed);
    } else if (operation == QStringLiteral("resize")) {
        // Both sides are required; each is read with the frame-side bounds from Limits.
        required(QStringLiteral("width"), line.value(QStringLiteral("width")));
        required(QStringLiteral("height"), line.value(QStringLiteral("height")));
        // The window's bounds; the sides are made even below, once the output is known.
        resize = QSize(*line.intValue(QStringLiteral("width"), Limits::kMinFrameSide, Limits::kMaxFrameSide),
                       *line.intValue(QStringLiteral("height"), Limits::kMinFrameSide, Limits::kMaxFrameSide));
        suffix = QString::fromLatin1(EditOutputPath::kResized);
    } else if (operation == QStringLiteral("rotate")) {
        required(QStringLiteral("angle"), line.value(QStringLiteral("angle")));
        // The dereference relies on required having confirmed that --angle is present.
        const RotateAngle angle = *line.enumValue<RotateAngle>(QStringLiteral("angle"));
        request.call = [input, angle](EditService &service, QString output, bool overwrite) {
            return service.rotate(input, output, angle, overwrite);
        };
        suffix = QString::fromLatin1(EditOutputPath::kRotated);
    } else {
        // Flip is the only operation left, since the word was already matched against kOperations.
        required(QStringLiteral("direction"), line.value(QStringLiteral("direction")));
        const FlipDirection direction = *line.enumValue<FlipDirection>(QStringLiteral("direction"));
        request.call = [input, direction](EditService &service, QString output, bool overwrite) {
            return service.flip(input, output, direction, overwrite);
        };
        suffix = QString::fromLatin1(EditOutputPath::kFlipped);
    }

    // Without -o: the user's default output folder, else beside the input, as in the window.
    if (const std::optional<QString> output = line.value(kOutput))
        request.output = *output;
    else
        request.output = EditOutputPath::generate(input, suffix, SettingsStore().defaultOutputDirectory());
    // The same file on both sides, by any name (a hard link too), would be replaced by its own edit.
    for (const QString &each : request.inputs) {
        // Checked for each input of a merge and before the --overwrite test, so even --overwrite
        // cannot make an edit replace one of its own inputs.
        if (OutputFile::isSameFile(each, request.output))
            throw CommandLine::refused(kOutput, request.output, tr("입력 파일과 같은 파일입니다"));
    }
    // The flag is stored for the service call as well as used for the check below.
    request.overwrite = line.isSet(kOverwrite);
    // Without --overwrite an existing output is refused now, before the context opens, rather than
    // after the edit has run.
    if (!request.overwrite && QFileInfo(request.output).exists())
        throw CommandLine::refused(kOutput, request.output, tr("이미 있는 파일입니다; 바꾸려면 --overwrite를 지정하세요"));
    if (resize) {
        // An H.264 output cannot have odd sides: they are rounded down, and the user is told, as
        // the window does.
        const EditInputCheck::Resize checked =
            EditInputCheck::resize(resize->width(), resize->height(), EditInputCheck::needsEvenSides(request.output, std::nullopt));
        // Only when a note is returned does the request carry a remark, which run prints before
        // the edit.
        if (checked.note)
            request.remark = checked.note->text;
        // The aspect ratio is kept by default; --stretch turns that off.
        const bool keepAspect = !line.isSet(QStringLiteral("stretch"));
        // The call captures checked.size, the sides after the check, not the ones typed; e.g.
        // 1281×721 for an output that needs even sides becomes 1280×720.
        request.call = [input, size = checked.size, keepAspect](EditService &service, QString output, bool overwrite) {
            return service.resize(input, output, size.width(), size.height(), keepAspect, overwrite);
        };
    }
    return request;
}

QString EditCommand::overviewHelp() const
{
    // A fixed introduction, then one line per operation with its name padded to 9 columns and its
    // translated summary.
    QString text = tr("사용법: virelta edit <편집> FILE… [옵션]\n\n"
        "미디어 파일에 고정된 편집을 ffmpeg 한 번으로 합니다. -o가 없으면 출력은 입력 옆에 씁니다.\n\n편집:\n");
    for (const Operation &operation : kOperations)
        text += QStringLiteral("  ") + TerminalText::pad(QString::fromLatin1(operation.name), 9) +
                tr(operation.summary) + QLatin1Char('\n');
    text += tr("\n'virelta edit <편집> --help'로 각 편집의 옵션을 봅니다.\n");
    return text;
}
