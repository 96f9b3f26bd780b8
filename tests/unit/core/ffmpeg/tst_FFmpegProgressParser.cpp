/*
 * Checks FFmpegProgressParser, which turns ffmpeg's two output channels into ConvertProgress
 * events. On the key=value channel written for -progress, only the progress= line that closes a
 * block yields an event. On standard error, statistics lines yield one when they carry a frame or
 * time reading. The parser keeps its latest readings (frame, fps, bitrate, size, speed, position)
 * across lines and gives progress as the position over the total duration, clamped to 0 through 1.
 * ConvertProgress::eta, the completed, failed and cancelled final events, and a captured real run
 * are covered too.
 */
#include "core/ffmpeg/FFmpegProgressParser.h"
#include "core/process/LineSplitter.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The lines of a recorded channel, split the way the process runner splits them.
QStringList recordedLines(const QString &name)
{
    QFile file(TestSupport::fixture(QStringLiteral("ffmpeg/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    LineSplitter splitter;
    // flush returns a last line left without a line break, which feed alone holds back.
    return splitter.feed(file.readAll()) + splitter.flush();
}

// What the runner does with each line: the key=value channel first, then the statistics one.
QList<ConvertProgress> feed(FFmpegProgressParser &parser, const QStringList &lines)
{
    QList<ConvertProgress> events;
    for (const QString &line : lines) {
        // The statistics parser only sees lines that the progress parser returned nothing for, so
        // a progress= line never gives two events.
        std::optional<ConvertProgress> event = parser.parseProgressLine(line);
        if (!event)
            event = parser.parseStderrLine(line);
        if (event)
            events << *event;
    }
    return events;
}

// Marks "no position" in the currentUs column; -1 cannot serve here, because the negative start
// row expects a real negative reading.
constexpr qint64 kNone = std::numeric_limits<qint64>::min();

// One complete -progress block: frame 90 at 30 fps, 512 kbit/s and 65536 bytes, with the position
// given twice in microseconds and end set to continue or end.
QStringList block(const QString &outTimeUs, const QString &speed, const QString &end)
{
    return {"frame=90", "fps=30.00", "stream_0_0_q=28.0", "bitrate= 512.0kbits/s", "total_size=65536",
            "out_time_us=" + outTimeUs, "out_time_ms=" + outTimeUs, "dup_frames=0", "drop_frames=0",
            "speed=" + speed, "progress=" + end};
}

} // namespace

class TestFFmpegProgressParser : public QObject {
    Q_OBJECT
private slots:
    void progressBlocks_data();
    void progressBlocks();
    void blockFields();
    void speedNotAvailableKeepsTheLastOne();
    void statisticsLines_data();
    void statisticsLines();
    void statisticsExample();
    void eta_data();
    void eta();
    void finalEvents();
    void zeroDurationStaysAtZero();
    void recordedRun();
};

void TestFFmpegProgressParser::progressBlocks_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("totalUs");
    QTest::addColumn<double>("progress");
    QTest::addColumn<TaskStatus>("state");
    QTest::addColumn<qint64>("currentUs"); // kNone for none

    // 30 s of a 60 s total gives 0.5.
    QTest::newRow("half way") << block("30000000", "1.5x", "continue") << qint64(60'000'000) << 0.5
                              << TaskStatus::running << qint64(30'000'000);
    // progress=end marks the event completed but leaves progress at the position's 0.5 rather than
    // 1.0.
    QTest::newRow("end marker completes") << block("30000000", "1.5x", "end") << qint64(60'000'000) << 0.5
                                          << TaskStatus::completed << qint64(30'000'000);
    // 61 s of 60 s clamps progress to 1.0, while currentTime keeps 61 s.
    QTest::newRow("beyond the total clamps") << block("61000000", "1.5x", "continue") << qint64(60'000'000) << 1.0
                                             << TaskStatus::running << qint64(61'000'000);
    // A near-minimum negative start is kept as currentTime and clamps progress to 0.0.
    QTest::newRow("negative start clamps")
        << block("-9223372036854775807", "N/A", "continue") << qint64(60'000'000) << 0.0 << TaskStatus::running
        << qint64(-9'223'372'036'854'775'807);
    // out_time_ms is read as microseconds like out_time_us, so 15000000 gives 15 s, a quarter of
    // 60 s.
    QTest::newRow("out_time_ms when out_time_us is missing")
        << QStringList{"out_time_us=N/A", "out_time_ms=15000000", "progress=continue"} << qint64(60'000'000) << 0.25
        << TaskStatus::running << qint64(15'000'000);
    // With both times unavailable there is no currentTime, and progress is 0.0.
    QTest::newRow("no position") << QStringList{"out_time_us=N/A", "out_time_ms=N/A", "progress=continue"}
                                 << qint64(60'000'000) << 0.0 << TaskStatus::running << kNone;
    // Lines are trimmed before they are split, and 6 s of 60 s gives 0.1.
    QTest::newRow("a blank line and a line without = are ignored")
        << QStringList{"", "garbage", "  out_time_us=6000000  ", "progress=end"} << qint64(60'000'000) << 0.1
        << TaskStatus::completed << qint64(6'000'000);
}

void TestFFmpegProgressParser::progressBlocks()
{
    QFETCH(QStringList, lines);
    QFETCH(qint64, totalUs);
    QFETCH(double, progress);
    QFETCH(TaskStatus, state);
    QFETCH(qint64, currentUs);
    FFmpegProgressParser parser(QStringLiteral("task"), std::chrono::microseconds(totalUs));
    std::optional<ConvertProgress> event;
    for (const QString &line : lines) {
        // This is checked before each line, so an event from any line but the last fails the row.
        QVERIFY2(!event, "only the progress line closes a block");
        event = parser.parseProgressLine(line);
    }
    QVERIFY(event);
    QCOMPARE(event->progress, progress);
    QCOMPARE(event->state, state);
    QCOMPARE(event->totalDuration, std::chrono::microseconds(totalUs));
    if (currentUs == kNone)
        QCOMPARE(event->currentTime, std::nullopt);
    else
        QCOMPARE(event->currentTime, std::chrono::microseconds(currentUs));
}

void TestFFmpegProgressParser::blockFields()
{
    FFmpegProgressParser parser(QStringLiteral("task"), 60s);
    for (const QString &line : block("30000000", "1.5x", "continue"))
        parser.parseProgressLine(line);
    // The block's numbers land in the parser's fields: the bitrate loses its unit and leading
    // space, and 1.5x becomes 1.5.
    QCOMPARE(parser.frame(), qint64(90));
    QCOMPARE(parser.fps(), 30.0);
    QCOMPARE(parser.bitrate(), 512.0);
    QCOMPARE(parser.totalSize(), qint64(65536));
    QCOMPARE(parser.speed(), 1.5);

    // A block without them clears frame, fps and size; the others keep their values.
    parser.parseProgressLine("bitrate=N/A");
    // The closing line still yields progress from the kept 30 s position.
    const auto event = parser.parseProgressLine("progress=continue");
    QCOMPARE(parser.frame(), std::nullopt);
    QCOMPARE(parser.fps(), std::nullopt);
    QCOMPARE(parser.totalSize(), std::nullopt);
    QCOMPARE(parser.bitrate(), 512.0);
    QCOMPARE(parser.currentTime(), 30s);
    QCOMPARE(event->progress, 0.5);
}

void TestFFmpegProgressParser::speedNotAvailableKeepsTheLastOne()
{
    FFmpegProgressParser parser(QStringLiteral("task"), 60s);
    // The first block has no speed, so neither the event nor its eta has one.
    auto first = feed(parser, block("1000000", "N/A", "continue"));
    QCOMPARE(first.last().speed, std::nullopt);
    QCOMPARE(first.last().eta(), std::nullopt);
    feed(parser, block("20000000", "2.0x", "continue"));
    // N/A keeps the earlier 2.0x, so (60 s - 20 s) / 2 gives an eta of 20 s.
    const auto later = feed(parser, block("20000000", "N/A", "continue"));
    QCOMPARE(later.last().speed, 2.0);
    QCOMPARE(later.last().eta(), std::chrono::microseconds(20s));
}

void TestFFmpegProgressParser::statisticsLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("event");
    QTest::addColumn<qint64>("currentUs"); // -1: none
    QTest::addColumn<double>("speed");     // -1: none
    // time=00:00:00.50 is 500000 µs, and speed=1x is 1.0.
    QTest::newRow("half second") << "frame=   12 fps=0.0 q=0.0 size=0kB time=00:00:00.50 bitrate=0.0kbits/s speed=1x"
                                 << true << qint64(500'000) << 1.0;
    QTest::newRow("six digits") << "time=00:01:00.500000" << true << qint64(60'500'000) << -1.0;
    // The fraction is scaled by its digit count: the single digit .5 is 500000 µs, so one hour
    // plus half a second is 3600500000 µs.
    QTest::newRow("one digit") << "time=01:00:00.5" << true << qint64(3'600'500'000) << -1.0;
    QTest::newRow("out_time on stdout") << "out_time=00:00:03.018594" << true << qint64(3'018'594) << -1.0;
    // The frame field alone still yields an event, but with no position or speed.
    QTest::newRow("time not available") << "frame=1 time=N/A speed=N/A" << true << qint64(-1) << -1.0;
    // Such readings are no clock time; the runs of digits once overflowed the microseconds.
    QTest::newRow("minutes past 59") << "frame=1 time=00:60:00.00" << true << qint64(-1) << -1.0;
    QTest::newRow("seconds past 59") << "frame=1 time=00:00:60.00" << true << qint64(-1) << -1.0;
    // Digit runs too large for 64 bits give no position, yet still an event.
    QTest::newRow("minutes beyond 64 bits") << "time=00:153722867280912931:00.00" << true << qint64(-1) << -1.0;
    QTest::newRow("seconds beyond 64 bits") << "time=00:00:9223372036854775807.99" << true << qint64(-1) << -1.0;
    // A space after speed= is accepted.
    QTest::newRow("spaced speed") << "frame=  168 time=00:00:05.61 speed= 0.7x" << true << qint64(5'610'000) << 0.7;
    // Without frame or time no event comes, and the speed in the line is not stored either.
    QTest::newRow("neither frame nor time") << "size=1024kB speed=2x" << false << qint64(-1) << -1.0;
    QTest::newRow("header line") << "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'in.mp4':" << false << qint64(-1) << -1.0;
}

void TestFFmpegProgressParser::statisticsLines()
{
    QFETCH(QString, line);
    QFETCH(bool, event);
    QFETCH(qint64, currentUs);
    QFETCH(double, speed);
    // A fresh parser with a 100 s total, so each row sees only its own line.
    FFmpegProgressParser parser(QStringLiteral("task"), 100s);
    const auto result = parser.parseStderrLine(line);
    QCOMPARE(result.has_value(), event);
    QCOMPARE(parser.currentTime(), currentUs < 0 ? std::nullopt : std::optional(std::chrono::microseconds(currentUs)));
    QCOMPARE(parser.speed(), speed < 0 ? std::nullopt : std::optional(speed));
    if (result)
        QCOMPARE(result->state, TaskStatus::running);
}

void TestFFmpegProgressParser::statisticsExample()
{
    FFmpegProgressParser parser(QStringLiteral("task"), 11s);
    // size=1024kB is taken as 1048576 bytes, 5.5 s of 11 s gives 0.5, and the eta is (11 - 5.5) /
    // 1.5 s.
    const auto event = parser.parseStderrLine(
        "frame=  120 fps= 30 q=28.0 size=    1024kB time=00:00:05.50 bitrate=1525.9kbits/s speed=1.5x");
    QCOMPARE(parser.frame(), qint64(120));
    QCOMPARE(parser.fps(), 30.0);
    QCOMPARE(parser.totalSize(), qint64(1048576));
    QCOMPARE(parser.currentTime(), 5500ms);
    QCOMPARE(parser.bitrate(), 1525.9);
    QCOMPARE(parser.speed(), 1.5);
    QCOMPARE(event->progress, 0.5);
    QCOMPARE(event->eta(), std::chrono::microseconds(3'666'667)); // 5.5 s at 1.5x, rounded

    // Fields missing from a later line keep their values; an unreadable fps becomes none.
    parser.parseStderrLine("frame=  130 fps=1.2.3 time=00:00:06.00");
    // frame updates, fps=1.2.3 clears fps, and speed and size keep the first line's values.
    QCOMPARE(parser.frame(), qint64(130));
    QCOMPARE(parser.fps(), std::nullopt);
    QCOMPARE(parser.speed(), 1.5);
    QCOMPARE(parser.totalSize(), qint64(1048576));
    // The final statistics line says "Lsize=".
    parser.parseStderrLine("frame=  140 fps= 30 q=-1.0 Lsize=     140kB time=00:00:06.50 bitrate= 380.9kbits/s speed=4.58x");
    // 140kB from Lsize gives 143360 bytes.
    QCOMPARE(parser.totalSize(), qint64(140 * 1024));
    QCOMPARE(parser.bitrate(), 380.9);
}

void TestFFmpegProgressParser::eta_data()
{
    QTest::addColumn<double>("speed"); // -1: none
    QTest::addColumn<qint64>("currentUs"); // -1: none
    QTest::addColumn<qint64>("expectedUs"); // -1: none
    // 40 s left at 2x gives 20 s.
    QTest::newRow("double speed") << 2.0 << qint64(20'000'000) << qint64(20'000'000);
    // 1 µs left at 3x rounds to 0.
    QTest::newRow("rounded to the microsecond") << 3.0 << qint64(59'999'999) << qint64(0);
    // 60 s at 0.5x gives 120 s.
    QTest::newRow("slow") << 0.5 << qint64(0) << qint64(120'000'000);
    QTest::newRow("no speed") << -1.0 << qint64(20'000'000) << qint64(-1);
    // A speed of zero gives no eta at all.
    QTest::newRow("zero speed") << 0.0 << qint64(20'000'000) << qint64(-1);
    QTest::newRow("no position") << 2.0 << qint64(-1) << qint64(-1);
    // 70 s is past the 60 s total, and the remainder is clamped to 0.
    QTest::newRow("past the end is not negative") << 2.0 << qint64(70'000'000) << qint64(0);
}

void TestFFmpegProgressParser::eta()
{
    QFETCH(double, speed);
    QFETCH(qint64, currentUs);
    QFETCH(qint64, expectedUs);
    // Built directly with a 60 s total; the -1 markers leave speed or position unset.
    ConvertProgress event;
    event.totalDuration = 60s;
    if (speed >= 0)
        event.speed = speed;
    if (currentUs >= 0)
        event.currentTime = std::chrono::microseconds(currentUs);
    QCOMPARE(event.eta(), expectedUs < 0 ? std::nullopt : std::optional(std::chrono::microseconds(expectedUs)));
}

void TestFFmpegProgressParser::finalEvents()
{
    FFmpegProgressParser parser(QStringLiteral("task"), 40s);
    // Before any input, failed has progress 0 and cancelled has no position.
    QCOMPARE(parser.failed().progress, 0.0);
    QCOMPARE(parser.cancelled().currentTime, std::nullopt);

    feed(parser, block("10000000", "2.5x", "continue"));
    // completed forces progress to 1.0 and the position to the 40 s total, keeping the last speed
    // of 2.5x.
    const ConvertProgress completed = parser.completed();
    QCOMPARE(completed.progress, 1.0);
    QCOMPARE(completed.currentTime, 40s);
    QCOMPARE(completed.speed, 2.5);
    QCOMPARE(completed.state, TaskStatus::completed);
    // failed and cancelled keep the last reading, 10 s of 40 s, which is 0.25.
    const ConvertProgress failed = parser.failed();
    QCOMPARE(failed.progress, 0.25);
    QCOMPARE(failed.currentTime, 10s);
    QCOMPARE(failed.state, TaskStatus::failed);
    QCOMPARE(parser.cancelled().progress, 0.25);
    QCOMPARE(parser.cancelled().state, TaskStatus::cancelled);
    QCOMPARE(parser.taskId(), QStringLiteral("task"));
}

void TestFFmpegProgressParser::zeroDurationStaysAtZero()
{
    FFmpegProgressParser parser(QStringLiteral("task"), 0us);
    // The trailing statistics line makes the end block's event the second to last.
    const auto events = feed(parser, block("5000000", "1.0x", "continue") + block("9000000", "1.0x", "end") +
                                         QStringList{"frame=10 time=00:00:09.00 speed=1x"});
    // With a zero total every event reports 0.0.
    for (const ConvertProgress &event : events)
        QCOMPARE(event.progress, 0.0);
    QCOMPARE(events.at(events.size() - 2).state, TaskStatus::completed);
    // completed() still forces 1.0, while failed() keeps 0.0.
    QCOMPARE(parser.completed().progress, 1.0);
    QCOMPARE(parser.failed().progress, 0.0);
}

// A real conversion of an 8-second clip, both channels as this machine's ffmpeg wrote them.
void TestFFmpegProgressParser::recordedRun()
{
    const QStringList stdoutLines = recordedLines("convert.stdout");
    const QStringList stderrLines = recordedLines("convert.stderr");

    FFmpegProgressParser parser(QStringLiteral("task"), 8s);
    // Standard error is fed first, and its 24 statistics events must never move backwards in time.
    const QList<ConvertProgress> statistics = feed(parser, stderrLines);
    QCOMPARE(statistics.size(), 24);
    for (qsizetype i = 1; i < statistics.size(); ++i)
        QVERIFY(statistics[i].currentTime >= statistics[i - 1].currentTime);
    QCOMPARE(statistics.first().currentTime, 20ms);
    QCOMPARE(statistics.last().currentTime, 8010ms); // "time=00:00:08.01" on the final line
    // 8.01 s of an 8 s total clamps to 1.0.
    QCOMPARE(statistics.last().progress, 1.0);
    // The final Lsize of 2843kB and the speed of 0.56x stay in the parser.
    QCOMPARE(parser.totalSize(), qint64(2843 * 1024));
    QCOMPARE(parser.speed(), 0.56);

    // Standard output goes through the same parser afterwards, so the earlier readings carry over.
    const QList<ConvertProgress> events = feed(parser, stdoutLines);
    int completed = 0;
    for (const ConvertProgress &event : events) {
        QVERIFY(event.progress >= 0.0 && event.progress <= 1.0);
        completed += event.state == TaskStatus::completed ? 1 : 0;
    }
    // Only the closing progress=end block may report completed.
    QCOMPARE(completed, 1);
    QCOMPARE(events.last().state, TaskStatus::completed);
    QCOMPARE(events.last().progress, 1.0); // 8.010884 s of 8 s
    QCOMPARE(events.last().currentTime, std::chrono::microseconds(8'010'884));
    QCOMPARE(events.last().speed, 0.56);
}

QTEST_GUILESS_MAIN(TestFFmpegProgressParser)
#include "tst_FFmpegProgressParser.moc"
