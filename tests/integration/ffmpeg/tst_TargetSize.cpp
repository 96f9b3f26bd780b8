/*
 * Runs real target-size conversions of a generated noisy clip through FFmpegWrapper and checks the
 * delivered file size against the target. `toSize` builds the settings and `taskFor` probes the
 * input before creating the task. `convert` awaits the whole run and records each progress value
 * and each distinct pass name in a RunLog. The tests then check that the file lands within 90–100%
 * of the target and that passes read "1/2", "2/2" and, when needed, "refit". They also check that
 * the progress bar never steps back, that no pass folders or stray files remain, and they cover
 * cancelling, refusing an unreachable target and falling back from a failing hardware encoder.
 */
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "integration/support/ConversionTestKit.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using ConversionTestKit::collect;
using TestSupport::await;

namespace {

// Sizes are divided by this same constant, so the 0.90–1.00 window is measured in the megabyte
// that TargetSizePlan itself uses.
constexpr double kMB = TargetSizePlan::kMegabyte;

// Only the quality mode, the target, the preset and the audio bitrate change; every other setting
// keeps its default.
ConvertSettings toSize(double megabytes)
{
    ConvertSettings settings;
    settings.videoSettings = settings.videoSettings->copyWith(
        {.qualityMode = QualityMode::targetSize, .targetSizeMb = megabytes, .preset = EncodingPreset::veryfast});
    settings.audioSettings = settings.audioSettings.copyWith({.bitrate = 64000});
    return settings;
}

// The input is probed and awaited first because the task is created from the probed media info;
// each call probes again.
std::shared_ptr<ConvertTask> taskFor(const QString &input, const QString &output, const ConvertSettings &settings)
{
    FFprobeWrapper probe;
    return ConvertTask::create(input, await(probe.probe(input)), output, settings);
}

// The runs a task went through, as ProgressText names them, in order and without repeats.
struct RunLog {
    QStringList passes;
    QList<double> progress;
};

ConversionTestKit::Collected convert(FFmpegWrapper &wrapper, const std::shared_ptr<ConvertTask> &task, RunLog &log)
{
    // Progress is recorded for every event, even one that has no current pass.
    return await(collect(wrapper.convert(task), [&](const ConvertProgress &event) -> QCoro::Task<> {
        log.progress << event.progress;
        if (task->pass()) {
            const ConvertPass &pass = *task->pass();
            // A refit pass is named "refit" whatever its number; any other pass is named
            // "number/count", so pass 2 of 2 gives "2/2".
            const QString name = pass.refit ? QStringLiteral("refit") : QStringLiteral("%1/%2").arg(pass.number).arg(pass.count);
            // Only a change of name is appended, so many events during pass 1 leave a single
            // "1/2".
            if (log.passes.isEmpty() || log.passes.last() != name)
                log.passes << name;
        }
        co_return;
    }));
}

// A conversion's surroundings: a home of its own, a fresh output folder, a runner.
struct Rig {
    // Members are built in declaration order, so the home exists before the wrapper is made and
    // outlives it when the rig is destroyed.
    TestHome home;
    QTemporaryDir out;
    FFmpegWrapper wrapper;
};

// The first place where the bar stepped back, or none.
std::optional<QString> stepBack(const QList<double> &progress)
{
    // Equal neighbours do not count. For {0.2, 0.5, 0.4} this returns "2: 0.5 -> 0.4". An empty or
    // one-element list returns nullopt.
    for (qsizetype i = 1; i < progress.size(); ++i) {
        if (progress[i] < progress[i - 1])
            return QStringLiteral("%1: %2 -> %3").arg(i).arg(progress[i - 1]).arg(progress[i]);
    }
    return std::nullopt;
}

QStringList passFolders()
{
    // The search covers the shared temp directory and includes files as well as folders, so a
    // leftover from any run makes the tests that expect an empty list fail.
    return QDir(PlatformPaths::getTempDirectory()).entryList({QStringLiteral("virelta-pass-*")}, QDir::AllEntries);
}

} // namespace

class TestTargetSize : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void landsJustUnderTheTarget_data();
    void landsJustUnderTheTarget();
    void resultThatMissesIsEncodedAgain_data();
    void resultThatMissesIsEncodedAgain();
    void cancelInTheSecondPassLeavesNothing();
    void targetThatCannotBeMetIsRefusedBeforeEncoding();
    void failingHardwareEncoderFallsBackToSoftware();

private:
    // Holds the generated clip for the whole test case, so every test reuses one encode of it.
    QTemporaryDir _media;
    // Ten seconds of a busy, grainy picture: far from what the encoder could squeeze, so a rate
    // is what decides its size.
    QString _clip;
};

void TestTargetSize::initTestCase()
{
    QVERIFY(_media.isValid());
    _clip = _media.filePath("busy.mp4");
    // Two lavfi sources give ten seconds of noisy 320x240 video at CRF 12 and a 440 Hz tone as
    // 192k AAC; `-shortest` ends the file with the shorter stream.
    TestMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=10,noise=alls=40:allf=t", "-f", "lavfi", "-i",
                       "sine=f=440:d=10:sample_rate=48000", "-c:v", "libx264", "-preset", "ultrafast", "-crf", "12",
                       "-c:a", "aac", "-b:a", "192k", "-shortest", _clip});
}

void TestTargetSize::landsJustUnderTheTarget_data()
{
    QTest::addColumn<double>("megabytes");
    QTest::addColumn<bool>("copyAudio");
    QTest::addColumn<QString>("container");
    QTest::newRow("1 MB") << 1.0 << false << "mp4";
    QTest::newRow("3 MB") << 3.0 << false << "mp4";
    // The copied 192 kbit/s audio takes a quarter of the target: counted at its real size.
    QTest::newRow("1 MB, audio copied") << 1.0 << true << "mp4";
    QTest::newRow("2 MB, matroska") << 2.0 << false << "mkv";
}

void TestTargetSize::landsJustUnderTheTarget()
{
    QFETCH(double, megabytes);
    QFETCH(bool, copyAudio);
    QFETCH(QString, container);
    Rig rig;
    const QString output = rig.out.filePath("sized." + container);
    ConvertSettings settings = toSize(megabytes);
    settings.audioSettings.copyStream = copyAudio;
    const auto task = taskFor(_clip, output, settings);
    RunLog log;
    const auto run = convert(rig.wrapper, task, log);

    QVERIFY2(!run.failed, qPrintable(run.error));
    QVERIFY2(task->status() == TaskStatus::completed, qPrintable(task->errorMessage().value_or(QString())));
    // The file size in bytes is divided by the target in bytes. For example, a file of 0.95
    // target-megabytes gives 0.95 and passes, while 1.01 fails.
    const double ratio = static_cast<double>(QFileInfo(output).size()) / (megabytes * kMB);
    QVERIFY2(ratio >= 0.90 && ratio <= 1.00, qPrintable(QString::number(ratio)));
    // Only the first two names are compared, so a trailing refit would still pass here.
    QCOMPARE(log.passes.mid(0, 2), (QStringList{"1/2", "2/2"}));
    // The task clears its current pass once the conversion is over.
    QVERIFY(!task->pass());
    // One bar over both passes, never going back.
    QCOMPARE(stepBack(log.progress), std::nullopt);
    // The bar must end exactly at 1.0, not merely close to it.
    QCOMPARE(log.progress.last(), 1.0);
    QCOMPARE(ConversionTestKit::streamsOf(output), (QStringList{"video:h264", "audio:aac"}));
    // Every pass folder must be gone once the conversion completes.
    QVERIFY(passFolders().isEmpty());
}

void TestTargetSize::resultThatMissesIsEncodedAgain_data()
{
    QTest::addColumn<double>("aim");
    // Aiming far from the target makes the first result miss it.
    QTest::newRow("over") << 1.5;
    QTest::newRow("well under") << 0.6;
}

void TestTargetSize::resultThatMissesIsEncodedAgain()
{
    QFETCH(double, aim);
    Rig rig;
    const QString output = rig.out.filePath("refit.mp4");
    const auto task = taskFor(_clip, output, toSize(1.0));
    // The aim is set after the task exists but before the conversion starts.
    rig.wrapper.setTargetSizeAim(aim);
    RunLog log;
    convert(rig.wrapper, task, log);

    QVERIFY2(task->status() == TaskStatus::completed, qPrintable(task->errorMessage().value_or(QString())));
    QVERIFY(log.passes.contains("refit"));
    QCOMPARE(log.passes.first(), "1/2");
    // The target is 1.0 MB, so dividing by the constant alone gives the ratio.
    const double ratio = static_cast<double>(QFileInfo(output).size()) / kMB;
    QVERIFY2(ratio >= 0.90 && ratio <= 1.00, qPrintable(QString::number(ratio)));
    // Only the delivered file is left.
    QCOMPARE(QDir(rig.out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"refit.mp4"});
    QCOMPARE(stepBack(log.progress), std::nullopt);
}

void TestTargetSize::cancelInTheSecondPassLeavesNothing()
{
    Rig rig;
    const auto task = taskFor(_clip, rig.out.filePath("stopped.mp4"), toSize(2.0));
    bool asked = false;
    // The cancel is requested from inside the progress handler, and the handler awaits it. The
    // `asked` flag keeps events that arrive later from cancelling a second time.
    const auto run = await(collect(rig.wrapper.convert(task), [&](const ConvertProgress &) -> QCoro::Task<> {
        if (!asked && task->pass() && task->pass()->number == 2) {
            asked = true;
            co_await rig.wrapper.cancel(task->id());
        }
    }));
    QVERIFY(asked);
    QCOMPARE(task->status(), TaskStatus::cancelled);
    QCOMPARE(run.events.last().state, TaskStatus::cancelled);
    // An empty output folder shows that the partial file was removed.
    QCOMPARE(QDir(rig.out.path()).entryList(QDir::Files), QStringList());
    QVERIFY(passFolders().isEmpty());
}

void TestTargetSize::targetThatCannotBeMetIsRefusedBeforeEncoding()
{
    Rig rig;
    // The 320 kbit/s audio alone takes about 400,000 bytes over ten seconds. That is well above a
    // 0.1 MB target, whether a megabyte here means 10^6 or 2^20 bytes.
    ConvertSettings settings = toSize(0.1);
    settings.audioSettings = settings.audioSettings.copyWith({.bitrate = 320000});
    const auto task = taskFor(_clip, rig.out.filePath("tiny.mp4"), settings);
    RunLog log;
    convert(rig.wrapper, task, log);

    QCOMPARE(task->status(), TaskStatus::failed);
    // The message prefix is compared verbatim, so any change to the refusal wording breaks this
    // test.
    QVERIFY2(task->errorMessage()->startsWith("목표 크기가 너무 작습니다: 오디오만으로 "), qPrintable(*task->errorMessage()));
    // An unset start time and no recorded passes show that the task was refused before any
    // encoding began.
    QVERIFY(!task->startedAt());
    QVERIFY(log.passes.isEmpty());
    QCOMPARE(QDir(rig.out.path()).entryList(QDir::Files), QStringList());
}

void TestTargetSize::failingHardwareEncoderFallsBackToSoftware()
{
    Rig rig;
    // An ffmpeg whose NVIDIA encoder cannot open its device, as on a machine without the card.
    const QString real = QStandardPaths::findExecutable("ffmpeg");
    QVERIFY(!real.isEmpty());
    const QString fake = PlatformPaths::getToolsDirectory() + "/ffmpeg";
    // The script fails with encoder-open errors only when its arguments contain h264_nvenc;
    // otherwise it execs the real ffmpeg with all arguments. The final `true` makes the file
    // executable.
    TestSupport::writeFile(fake,
                           QStringLiteral("#!/bin/sh\ncase \"$*\" in *h264_nvenc*) echo 'Cannot load libcuda.so.1' >&2; "
                                          "echo 'Error initializing output stream 0:0 -- Error while opening encoder' >&2; "
                                          "exit 1;; esac\nexec '%1' \"$@\"\n")
                               .arg(real)
                               .toUtf8(),
                           true);
    // The cache is cleared so the locator finds the fake in the tools directory instead of a path
    // it found before.
    ToolLocator::standard().clearCache();

    const QString output = rig.out.filePath("hardware.mp4");
    // These are default settings rather than `toSize`, because this test exercises only the
    // encoder fallback.
    ConvertSettings settings;
    settings.videoSettings->hwAccel = HardwareAccel::nvenc;
    settings.videoSettings->preset = EncodingPreset::veryfast;
    const auto task = taskFor(_clip, output, settings);
    RunLog log;
    convert(rig.wrapper, task, log);

    QVERIFY2(task->status() == TaskStatus::completed, qPrintable(task->errorMessage().value_or(QString())));
    // The notice must match the expected text exactly.
    QCOMPARE(task->notice(), std::optional<QString>("하드웨어 인코더를 사용할 수 없어 소프트웨어로 변환했습니다"));
    QCOMPARE(ConversionTestKit::streamsOf(output), (QStringList{"video:h264", "audio:aac"}));
    // The cache is cleared again so later lookups do not keep the fake's path.
    ToolLocator::standard().clearCache();
}

QTEST_GUILESS_MAIN(TestTargetSize)
#include "tst_TargetSize.moc"
