/*
 * Runs the command-line program's convert command end to end against real ffmpeg and checks what
 * it produces. Each test function gets a fresh TestHome from init(), makes small input clips under
 * its "in" folder with clip(), then starts the program through CliProcess, either to completion
 * with run() or live with start(), waitUntil() and finish(). Results are read from the exit code,
 * from stderr lines, from the JSON summary that --json prints, and from MediaFacts probes of the
 * written files. Some tests also write the preferences file, read the log store, or watch the
 * program's ffmpeg children through /proc while it runs.
 */
#include "CliProcess.h"
#include "MediaFacts.h"

#include "core/store/KeyValueStore.h"
#include "services/LogService.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// ffmpeg processes whose parent is `pid`.
int ffmpegChildren(qint64 pid, QList<qint64> *seen)
{
    int count = 0;
    // Counts only the direct children of pid whose /proc comm name is exactly ffmpeg. The return
    // value is the number running at this instant. The seen list keeps growing across calls and
    // gains each new process id once, so callers can tell both how many ran at a time and how many
    // ran in all.
    for (const qint64 child : CliProcess::childrenOf(pid)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(child));
        // A child that has already exited makes open() fail and is skipped rather than counted.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "ffmpeg") {
            ++count;
            if (!seen->contains(child))
                seen->append(child);
        }
    }
    return count;
}

} // namespace

// Conversions end to end with the real ffmpeg: through the convert service and the task queue.
class TestCliConvert : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so no preferences, store or outputs carry over between test
    // functions or data rows.
    void init();
    void cleanup();

    void outputBesideTheInputAsTheWindowNamesIt();
    void settingsReachTheOutput_data();
    void settingsReachTheOutput();
    void videoOptionsReachTheTask_data();
    void videoOptionsReachTheTask();
    void outputFolder();
    void targetSizeLandsOrIsRefused();
    void defaultOutputFolderOfTheSettings();
    void conversionIsRecordedInTheLogStore();
    void failuresAreOneLineEach();
    void jobsLimitTheRunningConversions_data();
    void jobsLimitTheRunningConversions();
    void longNamesFitTheFileSystem();
    void interruptStopsEverythingAndLeavesNoOutput_data();
    void interruptStopsEverythingAndLeavesNoOutput();
    void terminalShowsLiveBars();

private:
    QString clip(const QString &name, double seconds = 1.0, int width = 160, int height = 120);

    // Owns the per-test home; path() holds inputs and outputs, configHome() the preferences file,
    // and dataHome() the log store.
    std::unique_ptr<TestHome> _home;
};

void TestCliConvert::init()
{
    _home = std::make_unique<TestHome>();
}

void TestCliConvert::cleanup()
{
    _home.reset();
}

QString TestCliConvert::clip(const QString &name, double seconds, int width, int height)
{
    // Inputs always go under <home>/in/. A name with subfolders is allowed, because mkpath creates
    // every parent first.
    const QString path = _home->path() + QStringLiteral("/in/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    TestMedia::Clip clip;
    clip.seconds = seconds;
    clip.width = width;
    clip.height = height;
    // With the defaults the clip is 1 second at 160x120, which keeps most conversions short.
    TestMedia::make(path, clip);
    return path;
}

void TestCliConvert::longNamesFitTheFileSystem()
{
    // 80 syllables: 244 bytes with the extension, within the limit; the output's name and its
    // hidden partial file would not be without cutting.
    const QString stem = QString(80, QChar(0xD55C));
    // Each syllable takes 3 bytes in UTF-8, so this stem is 240 bytes and the name is 244 bytes
    // with ".mp4".
    const QString input = clip(stem + QStringLiteral(".mp4"));
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("convert") << QStringLiteral("--json") << input);
    QCOMPARE(result.exitCode, 0);
    const QString output = CliProcess::text(result.json()["results"][0]["output"]);
    const QString name = QFileInfo(output).fileName();
    // The stem is expected to come back cut to 75 syllables: 225 bytes plus "_converted_" (11), 13
    // digits and ".mp4" (4) gives 253 bytes, which fits a 255-byte name limit.
    QVERIFY2(QRegularExpression(QStringLiteral("^%1_converted_\\d{13}\\.mp4$").arg(QString(75, QChar(0xD55C)))).match(name).hasMatch(),
             qPrintable(name));
    // Cutting the name must still leave a file that probes as readable, not only a name that
    // matches.
    QVERIFY(MediaFacts::of(output).readable);
}

void TestCliConvert::outputBesideTheInputAsTheWindowNamesIt()
{
    const QString first = clip(QStringLiteral("first.mov"));
    const QString second = clip(QStringLiteral("second.mkv"));
    // The two inputs have different containers (.mov and .mkv), yet both are expected to come out
    // as .mp4 under the messenger preset.
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("convert") << QStringLiteral("--json")
                                                                    << QStringLiteral("--preset") << QStringLiteral("messenger")
                                                                    << first << second);
    QCOMPARE(result.exitCode, 0);
    // A clean run must write nothing at all to stderr in JSON mode.
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    const nlohmann::ordered_json json = result.json();
    QCOMPARE(json["completed"].get<int>(), 2);
    const QStringList inputs = QStringList() << first << second;
    for (int i = 0; i < 2; ++i) {
        // Results are expected in the order the inputs were given on the command line.
        QCOMPARE(CliProcess::text(json["results"][i]["input"]), inputs[i]);
        const QString output = CliProcess::text(json["results"][i]["output"]);
        const QString stem = QFileInfo(inputs[i]).completeBaseName();
        // The output must sit in the input's own folder and be named <stem>_converted_<13
        // digits>.mp4, where completeBaseName drops only the last extension.
        QVERIFY2(QRegularExpression(QStringLiteral("^%1/%2_converted_\\d{13}\\.mp4$").arg(QFileInfo(inputs[i]).path(), stem))
                     .match(output).hasMatch(),
                 qPrintable(output));
        // The messenger preset: H.264 at 720x480, AAC.
        const MediaFacts facts = MediaFacts::of(output);
        QCOMPARE(facts.videoCodec, QStringLiteral("h264"));
        QCOMPARE(facts.width, 720);
        QCOMPARE(facts.height, 480);
        QCOMPARE(facts.audioCodec, QStringLiteral("aac"));
    }
}

void TestCliConvert::settingsReachTheOutput_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<QString>("audioCodec");

    QTest::newRow("container, codec and CRF") << QStringList{"--container", "mkv", "--video-codec", "h265", "--crf", "32"}
                                              << ".mkv" << "hevc" << "aac";
    // An empty expected video codec means the probe must report no video stream, since the
    // audio-only preset drops the picture.
    QTest::newRow("audio-only preset") << QStringList{"--preset", "mp3Extract"} << ".mp3" << "" << "mp3";
    QTest::newRow("lossless audio preset") << QStringList{"--preset", "flacExtract"} << ".flac" << "" << "flac";
    QTest::newRow("audio codec and bit rate") << QStringList{"--container", "mkv", "--audio-codec", "opus", "--audio-bitrate", "96k"}
                                              << ".mkv" << "h264" << "opus";
    // Options given after a preset override its container and codecs, so video comes back even
    // though mp3Extract has none.
    QTest::newRow("video brought back to an audio preset") << QStringList{"--preset", "mp3Extract", "--container", "mp4",
                                                                         "--video-codec", "h264", "--audio-codec", "aac"}
                                                           << ".mp4" << "h264" << "aac";
}

void TestCliConvert::settingsReachTheOutput()
{
    QFETCH(QStringList, options);
    QFETCH(QString, extension);
    QFETCH(QString, videoCodec);
    QFETCH(QString, audioCodec);

    const QString input = clip(QStringLiteral("clip.mp4"));
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("convert") << QStringLiteral("--json") << options << input);
    QCOMPARE(result.exitCode, 0);
    const QString output = CliProcess::text(result.json()["results"][0]["output"]);
    // The extension shows that the container option or preset reached the file name; the codec
    // checks below show it reached the encode.
    QVERIFY2(output.endsWith(extension), qPrintable(output));
    const MediaFacts facts = MediaFacts::of(output);
    QVERIFY(facts.readable);
    QCOMPARE(facts.videoCodec, videoCodec);
    QCOMPARE(facts.audioCodec, audioCodec);
}

void TestCliConvert::videoOptionsReachTheTask_data()
{
    QTest::addColumn<QStringList>("options");
    // Fields of the tasks' video settings (their JSON form) that the options must have set.
    QTest::addColumn<QString>("expected");
    // The output's frame size; empty: the input's.
    QTest::addColumn<QSize>("size");

    QTest::newRow("bit rate in millions")
        << QStringList{"--video-bitrate", "2.5M"} << R"({"quality_mode": "bitrate", "bitrate": 2500000})" << QSize();
    QTest::newRow("bit rate in thousands")
        << QStringList{"--video-bitrate", "800k"} << R"({"quality_mode": "bitrate", "bitrate": 800000})" << QSize();
    QTest::newRow("bit rate in bits") << QStringList{"--video-bitrate", "2500000", "--two-pass"}
                                      << R"({"quality_mode": "bitrate", "bitrate": 2500000, "two_pass": true})"
                                      << QSize();
    // A target size is expected to switch the quality mode and to leave two_pass false unless it
    // is asked for.
    QTest::newRow("target size") << QStringList{"--target-size", "8.5"}
                                 << R"({"quality_mode": "targetSize", "target_size_mb": 8.5, "two_pass": false})"
                                 << QSize();
    // 480p resolves to 854x480, not 640x480, and the probed output must match that size.
    QTest::newRow("480p as the window's preset")
        << QStringList{"--resolution", "480p"} << R"({"resolution": {"width": 854, "height": 480}})" << QSize(854, 480);
    QTest::newRow("1440p") << QStringList{"--resolution", "1440p", "--speed-preset", "ultrafast"}
                           << R"({"resolution": {"width": 2560, "height": 1440}, "preset": "ultrafast"})"
                           << QSize(2560, 1440);
    QTest::newRow("width by height") << QStringList{"--resolution", "320x240"}
                                     << R"({"resolution": {"width": 320, "height": 240}, "quality_mode": "crf"})"
                                     << QSize(320, 240);
    QTest::newRow("speed preset") << QStringList{"--speed-preset", "veryslow"} << R"({"preset": "veryslow"})"
                                  << QSize();
    // With --hw-accel auto the task is expected to end up with hw_accel "none" in this
    // environment.
    QTest::newRow("hardware on auto") << QStringList{"--hw-accel", "auto"} << R"({"hw_accel": "none"})" << QSize();
    QTest::newRow("hardware by name") << QStringList{"--hw-accel", "none", "--crf", "30"}
                                      << R"({"hw_accel": "none", "quality_mode": "crf", "crf": 30})" << QSize();
    QTest::newRow("video brought back to an audio preset")
        << QStringList{"--preset", "mp3Extract", "--container", "mkv", "--video-codec", "h264", "--resolution", "720p"}
        << R"({"codec": "h264", "resolution": {"width": 1280, "height": 720}})" << QSize(1280, 720);
}

void TestCliConvert::videoOptionsReachTheTask()
{
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    QFETCH(QSize, size);

    const QString input = clip(QStringLiteral("clip.mp4"));
    // --verbose writes the settings every task is made with; CTest turns the diagnostics off.
    const QByteArray rules = qgetenv("QT_LOGGING_RULES");
    qunsetenv("QT_LOGGING_RULES");
    const auto restore = qScopeGuard([rules] { qputenv("QT_LOGGING_RULES", rules); });
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("convert") << QStringLiteral("--json")
                                      << QStringLiteral("--verbose") << options << input);
    // A target size is aimed at by the encoder's own passes; here only the settings count.
    QVERIFY2(result.exitCode == 0 || expected.contains(QStringLiteral("targetSize")), qPrintable(result.err));

    const QString marker = QStringLiteral("[ConvertCommand.run] Settings: ");
    const QStringList lines = result.errLines().filter(marker);
    // Exactly one settings line is expected, because a single input makes a single task.
    QCOMPARE(lines.size(), 1);
    // Everything after the marker on that line is parsed as JSON, so the line must end with the
    // settings object.
    const nlohmann::json settings = nlohmann::json::parse(lines.first().section(marker, 1).toStdString());
    const nlohmann::json wanted = nlohmann::json::parse(expected.toStdString());
    // Only the keys listed in the row are compared, so settings the row does not name may take any
    // value.
    for (const auto &[key, value] : wanted.items())
        QVERIFY2(settings["video_settings"][key] == value,
                 qPrintable(QString::fromStdString(key + ": " + settings["video_settings"][key].dump())));

    // A default QSize() is invalid, so rows without a size skip the probe. This includes the
    // target-size row, whose conversion may have failed.
    if (size.isValid()) {
        const MediaFacts facts = MediaFacts::of(CliProcess::text(result.json()["results"][0]["output"]));
        QCOMPARE(QSize(facts.width, facts.height), size);
    }
}

void TestCliConvert::outputFolder()
{
    const QString input = clip(QStringLiteral("clip.mp4"));
    // Relative to the folder virelta runs in, and made with its parents.
    const CliProcess::Result result = CliProcess::run(
        QStringList() << QStringLiteral("convert") << QStringLiteral("-o") << QStringLiteral("out/deeper") << input, _home->path());
    QCOMPARE(result.exitCode, 0);
    const QStringList written = QDir(_home->path() + QStringLiteral("/out/deeper")).entryList(QDir::Files);
    QCOMPARE(written.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^clip_converted_\\d{13}\\.mp4$")).match(written[0]).hasMatch(), qPrintable(written[0]));
    QCOMPARE(MediaFacts::of(_home->path() + QStringLiteral("/out/deeper/") + written[0]).videoCodec, QStringLiteral("h264"));
    // Nothing beside the input.
    QCOMPARE(QDir(_home->path() + QStringLiteral("/in")).entryList(QDir::Files), QStringList() << QStringLiteral("clip.mp4"));
    // Without --json the summary line goes to stdout, and it must count one completed and nothing
    // failed or cancelled.
    QVERIFY2(result.out.contains(QStringLiteral("완료 1 · 실패 0 · 취소 0")), qPrintable(result.out));
}

void TestCliConvert::targetSizeLandsOrIsRefused()
{
    // Grainy motion: its size follows the rate, far from what the encoder could squeeze.
    const QString busy = _home->path() + QStringLiteral("/in/busy.mp4");
    QDir().mkpath(QFileInfo(busy).path());
    // Eight seconds of 320x240 noisy test video at 25 fps, with sine audio, encoded at CRF 12 so
    // the source is large and hard to compress.
    TestMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=8,noise=alls=40:allf=t", "-f", "lavfi", "-i",
                       "sine=d=8", "-c:v", "libx264", "-preset", "ultrafast", "-crf", "12", "-c:a", "aac", busy});
    const QString out = _home->path() + QStringLiteral("/sized");
    const CliProcess::Result result =
        CliProcess::run({"convert", "--json", "--target-size", "1.5", "--speed-preset", "veryfast", "-o", out, busy});
    QCOMPARE(result.exitCode, 0);
    const QString output = CliProcess::text(result.json()["results"][0]["output"]);
    // The target is 1.5 × 1024 × 1024 = 1572864 bytes. The check accepts 0.90 to 1.00 of it, about
    // 1415578 to 1572864 bytes, so an output that overshoots fails.
    const double ratio = static_cast<double>(QFileInfo(output).size()) / (1.5 * 1024 * 1024);
    QVERIFY2(ratio >= 0.90 && ratio <= 1.00, qPrintable(QString::number(ratio)));

    // Less than the audio alone needs: refused before anything is encoded, as a wrong value.
    const QString none = _home->path() + QStringLiteral("/none");
    const CliProcess::Result refused =
        CliProcess::run({"convert", "--target-size", "0.1", "--audio-bitrate", "320k", "-o", none, busy});
    // Exit code 2 marks a refused option value, which differs from the 1 that conversion failures
    // return.
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("목표 크기가 너무 작습니다: 오디오만으로 ")), qPrintable(refused.err));
    // Hidden entries are listed too, so not even a partial file may be left in the folder.
    QCOMPARE(QDir(none).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestCliConvert::defaultOutputFolderOfTheSettings()
{
    // The folder the settings screen names is where a conversion without -o writes.
    const QString outputs = _home->path() + QStringLiteral("/chosen");
    // The file is written where the settings screen keeps its preferences, before the program
    // runs, so the run reads it at start-up.
    TestSupport::writeFile(_home->configHome() + QStringLiteral("/VireltaPro/preferences.json"),
                           QStringLiteral("{\"defaultOutputDirectory\": \"%1\"}").arg(outputs).toUtf8());
    const QString input = clip(QStringLiteral("clip.mp4"));
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("convert") << input);
    QCOMPARE(result.exitCode, 0);
    const QStringList written = QDir(outputs).entryList(QDir::Files);
    // No -o is given, so the only place the output may appear is the folder named in the
    // preferences.
    QCOMPARE(written.size(), 1);
    QVERIFY2(written[0].startsWith(QStringLiteral("clip_converted_")), qPrintable(written[0]));
}

void TestCliConvert::conversionIsRecordedInTheLogStore()
{
    const QString input = clip(QStringLiteral("logged.mp4"));
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("convert") << input);
    QCOMPARE(result.exitCode, 0);

    // The window's log reads the same store.
    KeyValueStore::setRootDirectory(_home->dataHome() + QStringLiteral("/VireltaPro/store"));
    LogService log;
    // initialize() is waited on to completion before getAllLogs() is read; reading earlier could
    // miss entries.
    TestSupport::await(log.initialize());
    QStringList messages;
    for (const LogEntry &entry : log.getAllLogs())
        messages << entry.message;
    // The log messages name only the file, not its full path, for both the start and the
    // completion entry.
    QVERIFY2(messages.contains(QStringLiteral("변환 시작: logged.mp4")), qPrintable(messages.join('\n')));
    QVERIFY2(messages.contains(QStringLiteral("변환 완료: logged.mp4")), qPrintable(messages.join('\n')));
}

void TestCliConvert::failuresAreOneLineEach()
{
    const QString good = clip(QStringLiteral("good.mp4"));
    const QString notMedia = _home->path() + QStringLiteral("/in/notes.mp4");
    // The file has a media extension but text content, so it passes any check on the name and
    // fails only on probing.
    TestSupport::writeFile(notMedia, "plain text");
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("convert") << QStringLiteral("--json") << notMedia << good);
    // One failure among the inputs makes the exit code 1, while the good input is still converted.
    QCOMPARE(result.exitCode, 1);
    const nlohmann::ordered_json json = result.json();
    QCOMPARE(json["completed"].get<int>(), 1);
    QCOMPARE(json["failed"].get<int>(), 1);
    // The bad input must produce exactly one stderr line, prefixed with the program name and the
    // file name, and nothing else.
    QCOMPARE(result.errLines(), QStringList() << QStringLiteral("virelta: notes.mp4: 미디어 파일이 아닙니다"));

    // A codec the container cannot hold: ffmpeg refuses, the half-made output goes.
    const CliProcess::Result refused = CliProcess::run(QStringList() << QStringLiteral("convert") << QStringLiteral("--video-codec")
                                                                     << QStringLiteral("prores") << QStringLiteral("-o")
                                                                     << _home->path() + QStringLiteral("/prores") << good);
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.errLines(), QStringList() << QStringLiteral("virelta: good.mp4: 선택한 코덱은 이 출력 형식에 담을 수 없습니다 — 다른 코덱이나 형식을 고르세요"));
    // The refused prores attempt must leave no file, hidden or not, in its output folder.
    QCOMPARE(QDir(_home->path() + QStringLiteral("/prores")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestCliConvert::jobsLimitTheRunningConversions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("limit");

    // The setting is written as the settings screen writes it; --jobs wins over it.
    QTest::newRow("--jobs") << QStringList{"--jobs", "2"} << 2;
    // With no --jobs the limit comes from the preferences value of 1 written below.
    QTest::newRow("the maxConcurrentTasks setting") << QStringList() << 1;
}

void TestCliConvert::jobsLimitTheRunningConversions()
{
    QFETCH(QStringList, options);
    QFETCH(int, limit);

    // Every row writes maxConcurrentTasks 1, so the --jobs row passing with overlap shows that the
    // flag wins over the setting.
    TestSupport::writeFile(_home->configHome() + QStringLiteral("/VireltaPro/preferences.json"), "{\"maxConcurrentTasks\": 1}");
    QStringList inputs;
    for (int i = 0; i < 3; ++i)
        inputs << clip(QStringLiteral("clip%1.mp4").arg(i), 4.0, 640, 360);

    CliProcess cli;
    cli.start(QStringList() << QStringLiteral("convert") << options << inputs);
    QList<qint64> seen;
    int most = 0;
    // The predicate always returns false, so the wait never ends early; each call takes one sample
    // of the running ffmpeg children and keeps the largest count.
    cli.waitUntil([&] {
        most = std::max(most, ffmpegChildren(cli.pid(), &seen));
        return false;
    });
    const CliProcess::Result result = cli.finish();
    QCOMPARE(result.exitCode, 0);
    // Three distinct ffmpeg process ids show that each input got its own process and that the
    // sampling caught each one.
    QCOMPARE(seen.size(), 3);
    QVERIFY2(most <= limit, qPrintable(QString::number(most)));
    // Only with a limit above 1 must the samples show real overlap; with limit 1 a single running
    // process at a time is enough.
    if (limit > 1)
        QVERIFY2(most > 1, "the conversions never overlapped");
}

void TestCliConvert::interruptStopsEverythingAndLeavesNoOutput_data()
{
    QTest::addColumn<bool>("json");
    QTest::newRow("summary line") << false;
    QTest::newRow("json") << true;
}

void TestCliConvert::interruptStopsEverythingAndLeavesNoOutput()
{
    QFETCH(bool, json);
    // Long enough that the first conversion is still running when the signal comes; the others
    // are still waiting behind it (or not yet probed): they never began.
    const QString first = clip(QStringLiteral("long.mp4"), 60.0, 640, 360);
    const QString second = clip(QStringLiteral("next.mp4"));
    const QString third = clip(QStringLiteral("last.mp4"));
    const QString folder = _home->path() + QStringLiteral("/out");

    CliProcess cli;
    QStringList arguments;
    // --jobs 1 keeps the second and third inputs queued behind the first, which is what makes the
    // counts below of one cancelled and two not started exact.
    arguments << QStringLiteral("convert") << QStringLiteral("--jobs") << QStringLiteral("1") << QStringLiteral("--video-codec")
              << QStringLiteral("h265") << QStringLiteral("-o") << folder;
    if (json)
        arguments << QStringLiteral("--json");
    cli.start(arguments << first << second << third);
    QList<qint64> ffmpeg;
    // The wait ends once an ffmpeg child is seen and the output folder holds any entry, hidden
    // ones included, so the signal arrives mid-conversion.
    const bool converting = cli.waitUntil([&] {
        ffmpegChildren(cli.pid(), &ffmpeg);
        // ffmpeg writes under a hidden temporary name until the conversion has finished.
        return !ffmpeg.isEmpty() && !QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty();
    });
    QVERIFY2(converting, qPrintable(cli.err()));

    cli.signal(SIGINT);
    const CliProcess::Result result = cli.finish();
    // 130 is 128 plus SIGINT's number 2, the shell's convention for a process ended by that
    // signal.
    QCOMPARE(result.exitCode, 130);
    // Every ffmpeg process seen during the wait must be gone after the program exits.
    for (const qint64 pid : ffmpeg)
        QVERIFY2(!TestSupport::processAlive(pid), qPrintable(QString::number(pid)));
    // The partial output of the interrupted conversion must be removed; hidden files are included
    // because that is where it was being written.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    if (!json) {
        // The plain summary adds a not-started count only in this case: 0 completed, 0 failed, 1
        // cancelled, 2 not started.
        QVERIFY2(result.out.contains(QStringLiteral("완료 0 · 실패 0 · 취소 1 · 시작 안 함 2")), qPrintable(result.out));
        return;
    }
    // Every input is listed, in the order given, with what became of it.
    const nlohmann::ordered_json summary = result.json();
    QCOMPARE(summary["not_started"].get<int>(), 2);
    // All three inputs appear in results even though two never reached ffmpeg.
    QCOMPARE(summary["results"].size(), std::size_t(3));
    const QStringList inputs = QStringList() << first << second << third;
    const QStringList statuses = QStringList() << "cancelled" << "not_started" << "not_started";
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(CliProcess::text(summary["results"][i]["input"]), inputs[i]);
        QCOMPARE(CliProcess::text(summary["results"][i]["status"]), statuses[i]);
    }
}

void TestCliConvert::terminalShowsLiveBars()
{
    const QString input = clip(QStringLiteral("clip.mp4"), 3.0, 640, 360);
    // `script` gives the child a terminal of its own and copies what it draws.
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The Korean locale is set for the Korean texts checked below.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ko_KR.UTF-8")); // its Korean texts
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral("script"),
                 QStringList() << QStringLiteral("-qec") << QStringLiteral("'%1' convert '%2'").arg(CliProcess::program(), input)
                               << QStringLiteral("/dev/null"));
    // The timeout is 120 seconds, in milliseconds; a clip that hangs fails here instead of
    // blocking the suite.
    QVERIFY(script.waitForFinished(120000));
    QCOMPARE(script.exitCode(), 0);
    const QString screen = QString::fromUtf8(script.readAllStandardOutput());
    // Bars redrawn in place (cursor up, clear), a percentage, and the summary at the end.
    QVERIFY2(screen.contains(QStringLiteral("\x1b[1F\x1b[J")), qPrintable(screen));
    // A bar is the file name, then 20 cells of full or light shade blocks in brackets, then a
    // percentage with one decimal.
    QVERIFY2(QRegularExpression(QStringLiteral("clip\\.mp4 +\\[[█░]{20}\\] +\\d+\\.\\d%")).match(screen).hasMatch(), qPrintable(screen));
    QVERIFY2(screen.contains(QStringLiteral("완료: clip.mp4 → ")), qPrintable(screen));
    QVERIFY2(screen.trimmed().endsWith(QStringLiteral("완료 1 · 실패 0 · 취소 0")), qPrintable(screen));
}

// A QCoreApplication without a GUI is enough, because every test drives a separate process.
QTEST_GUILESS_MAIN(TestCliConvert)
#include "tst_CliConvert.moc"
