#include "services/EditService.h"

#include "core/Diagnostics.h"
#include "core/ffmpeg/FFmpegErrorParser.h"
#include "core/ffmpeg/FFmpegFileArgument.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "models/Limits.h"
#include "services/EditServiceException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Every list starts the same way: overwrite without asking, no banner.
QStringList head()
{
    QStringList args;
    args << QStringLiteral("-y") << QStringLiteral("-hide_banner");
    return args;
}

QStringList copyArguments(const QString &in, const QString &out)
{
    QStringList args = head();
    args << QStringLiteral("-i") << in << QStringLiteral("-c") << QStringLiteral("copy") << out;
    return args;
}

QStringList videoFilterArguments(const QString &in, const QString &filter, const QString &out)
{
    QStringList args = head();
    args << QStringLiteral("-i") << in << QStringLiteral("-vf") << filter << QStringLiteral("-c:a")
         << QStringLiteral("copy") << out;
    return args;
}

} // namespace

EditService::EditService(FFmpegWrapper *ffmpeg, FFprobeWrapper *probe, QObject *parent)
    : QObject(parent), _ffmpeg(ffmpeg)
{
    Q_UNUSED(probe);
}

EditService::~EditService() = default;

QString EditService::formatDuration(std::chrono::microseconds duration)
{
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    const qint64 hours = ms / 3'600'000;
    const qint64 minutes = (ms / 60'000) % 60;
    const qint64 seconds = (ms / 1000) % 60;
    const qint64 millis = ms % 1000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

QString EditService::speedVideoFilter(double factor)
{
    return QStringLiteral("setpts=") + QString::number(1.0 / factor, 'f', 4) + QStringLiteral("*PTS");
}

QString EditService::speedAudioFilter(double factor)
{
    // atempo accepts 0.5 to 2.0 per filter, so larger changes are chained.
    QStringList chain;
    double x = factor;
    while (x > 2.0) {
        chain << QStringLiteral("atempo=2.0");
        x /= 2.0;
    }
    while (x < 0.5) {
        chain << QStringLiteral("atempo=0.5");
        x *= 2.0;
    }
    QString last = QString::number(x, 'g', QLocale::FloatingPointShortest);
    if (!last.contains(QLatin1Char('.')) && !last.contains(QLatin1Char('e')))
        last += QStringLiteral(".0");
    chain << QStringLiteral("atempo=") + last;
    return chain.join(QLatin1Char(','));
}

QString EditService::scaleFilter(int width, int height, bool keepAspect)
{
    const QString w = QString::number(width);
    const QString h = QString::number(height);
    if (!keepAspect)
        return QStringLiteral("scale=%1:%2").arg(w, h);
    return QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease,pad=%1:%2:(ow-iw)/2:(oh-ih)/2").arg(w, h);
}

QString EditService::transposeFilter(RotateAngle angle)
{
    switch (angle) {
    case RotateAngle::cw90: return QStringLiteral("transpose=1");
    case RotateAngle::ccw90: return QStringLiteral("transpose=2");
    case RotateAngle::cw180: return QStringLiteral("transpose=2,transpose=2");
    case RotateAngle::none: break;
    }
    return {};
}

QString EditService::flipFilter(FlipDirection direction)
{
    switch (direction) {
    case FlipDirection::horizontal: return QStringLiteral("hflip");
    case FlipDirection::vertical: return QStringLiteral("vflip");
    case FlipDirection::both: return QStringLiteral("hflip,vflip");
    case FlipDirection::none: break;
    }
    return {};
}

QString EditService::concatListContent(const QStringList &inputPaths)
{
    QStringList lines;
    for (const QString &path : inputPaths) {
        QString quoted = path;
        quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        lines << QStringLiteral("file '") + quoted + QLatin1Char('\'');
    }
    return lines.join(QLatin1Char('\n'));
}

void EditService::publish(const std::shared_ptr<EditTask> &task)
{
    if (!_disposed)
        emit taskChanged(task);
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::runEdit(QStringList inputs, QString outputPath,
                                                            ArgumentBuilder build, bool viaListFile)
{
    auto task = std::make_shared<EditTask>(outputPath);
    _tasks.append(task);
    publish(task);

    QString listFile;
    try {
        const auto ffmpeg = co_await _ffmpeg->toolLocator().ffmpegPath();
        if (!ffmpeg)
            throw EditServiceException(QStringLiteral("FFmpeg not found"));

        QStringList absoluteInputs;
        for (const QString &input : inputs)
            absoluteInputs << FFmpegFileArgument::fromPath(input);
        const QString output = FFmpegFileArgument::fromPath(outputPath);

        QStringList runInputs = absoluteInputs;
        if (viaListFile) {
            listFile = QDir(PlatformPaths::getTempDirectory()).filePath(task->id() + QStringLiteral("_concat.txt"));
            QSaveFile file(listFile);
            if (!file.open(QIODevice::WriteOnly) || file.write(concatListContent(absoluteInputs).toUtf8()) < 0 ||
                !file.commit())
                throw EditServiceException(QStringLiteral("Cannot write merge list: ") + file.errorString());
            runInputs = QStringList{listFile};
        }

        const QStringList arguments = build(runInputs, output);
        Diagnostics::print("EditService.run", QStringLiteral("ffmpeg %1").arg(arguments.join(QLatin1Char(' '))));
        // ffmpeg creates the output before an encoder may refuse: a failed run must not leave a
        // half-written file looking like a result, but a file that was there before is not ours.
        const bool outputExisted = QFileInfo::exists(output);
        const ProcessResult result = co_await _processManager.run(*ffmpeg, arguments);

        if (!listFile.isEmpty()) {
            const QString used = std::exchange(listFile, QString());
            if (QFile::exists(used) && !QFile::remove(used))
                throw EditServiceException(QStringLiteral("Cannot delete merge list: ") + used);
        }

        if (result.exitCode == 0 && QFileInfo::exists(output)) {
            task->complete();
        } else {
            QString reason = FFmpegErrorParser::parseError(result.stderr).value_or(QString());
            if (reason.isEmpty()) {
                if (result.exitCode == 0)
                    reason = QStringLiteral("Output file was not created");
                else if (result.exitCode == -1)
                    reason = result.stderr; // the runner's own text: time-out or start failure
                else
                    reason = QStringLiteral("FFmpeg exited with code %1").arg(result.exitCode);
            }
            if (!outputExisted)
                QFile::remove(output);
            task->fail(reason);
        }
    } catch (const VireltaException &error) {
        task->fail(error.message());
    } catch (const std::exception &error) {
        task->fail(QString::fromUtf8(error.what()));
    }
    // The list goes whatever happened to the run.
    if (!listFile.isEmpty())
        QFile::remove(listFile);

    Diagnostics::print("EditService.run", task->toString());
    publish(task);
    co_return task;
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::trim(QString inputPath, QString outputPath,
                                                         std::chrono::microseconds start,
                                                         std::chrono::microseconds end, TrimMode mode)
{
    const QString s = formatDuration(start);
    const QString length = formatDuration(end - start);
    QStringList inputs;
    inputs << inputPath;
    // Named locals: g++ 12 mishandles temporaries inside co_await expressions.
    ArgumentBuilder build = [s, length, mode](const QStringList &in, const QString &out) {
        QStringList args = head();
        args << QStringLiteral("-ss") << s << QStringLiteral("-i") << in.value(0) << QStringLiteral("-to") << length;
        if (mode == TrimMode::lossless)
            args << QStringLiteral("-c") << QStringLiteral("copy") << QStringLiteral("-avoid_negative_ts")
                 << QStringLiteral("make_zero");
        else
            args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-crf") << QStringLiteral("18")
                 << QStringLiteral("-c:a") << QStringLiteral("aac");
        args << out;
        return args;
    };
    std::shared_ptr<EditTask> task = co_await runEdit(inputs, outputPath, std::move(build), false);
    co_return task;
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::merge(QStringList inputPaths, QString outputPath)
{
    if (inputPaths.size() < 2)
        throw EditServiceException(QStringLiteral("At least 2 files required for merge"));
    for (const QString &path : inputPaths) {
        // One line per file in the list: a line break inside a path would split it.
        if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
            throw EditServiceException(QStringLiteral("File path contains a line break: ") + path.simplified());
    }
    // Named locals: g++ 12 mishandles temporaries inside co_await expressions.
    ArgumentBuilder build = [](const QStringList &in, const QString &out) {
        QStringList args = head();
        args << QStringLiteral("-f") << QStringLiteral("concat") << QStringLiteral("-safe") << QStringLiteral("0")
             << QStringLiteral("-i") << in.value(0) << QStringLiteral("-c") << QStringLiteral("copy") << out;
        return args;
    };
    std::shared_ptr<EditTask> task = co_await runEdit(inputPaths, outputPath, std::move(build), true);
    co_return task;
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::changeSpeed(QString inputPath, QString outputPath, double factor)
{
    if (!(factor >= Limits::kMinSpeed && factor <= Limits::kMaxSpeed))
        throw EditServiceException(QStringLiteral("Speed must be between %1 and %2")
                                       .arg(Limits::kMinSpeed)
                                       .arg(Limits::kMaxSpeed, 0, 'f', 1));
    const QString video = speedVideoFilter(factor);
    const QString audio = speedAudioFilter(factor);
    QStringList inputs;
    inputs << inputPath;
    // Named locals: g++ 12 mishandles temporaries inside co_await expressions.
    ArgumentBuilder build = [video, audio](const QStringList &in, const QString &out) {
        QStringList args = head();
        args << QStringLiteral("-i") << in.value(0) << QStringLiteral("-vf") << video << QStringLiteral("-af") << audio
             << out;
        return args;
    };
    std::shared_ptr<EditTask> task = co_await runEdit(inputs, outputPath, std::move(build), false);
    co_return task;
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::runVideoFilter(QString inputPath, QString outputPath,
                                                                   QString filter)
{
    QStringList inputs;
    inputs << inputPath;
    // Named locals: g++ 12 mishandles temporaries inside co_await expressions.
    ArgumentBuilder build = [filter](const QStringList &in, const QString &out) {
        return filter.isEmpty() ? copyArguments(in.value(0), out) : videoFilterArguments(in.value(0), filter, out);
    };
    std::shared_ptr<EditTask> task = co_await runEdit(inputs, outputPath, std::move(build), false);
    co_return task;
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::resize(QString inputPath, QString outputPath, int width,
                                                           int height, bool keepAspect)
{
    return runVideoFilter(inputPath, outputPath, scaleFilter(width, height, keepAspect));
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::rotate(QString inputPath, QString outputPath, RotateAngle angle)
{
    // No rotation copies the streams unchanged.
    return runVideoFilter(inputPath, outputPath, transposeFilter(angle));
}

QCoro::Task<std::shared_ptr<EditTask>> EditService::flip(QString inputPath, QString outputPath, FlipDirection direction)
{
    return runVideoFilter(inputPath, outputPath, flipFilter(direction));
}

QCoro::Task<> EditService::dispose()
{
    _disposed = true;
    if (_ffmpeg)
        co_await _ffmpeg->dispose();
}
