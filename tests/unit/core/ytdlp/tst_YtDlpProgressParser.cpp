/*
 * Checks how YtDlpProgressParser turns single yt-dlp output lines into DownloadProgress events,
 * which fields it carries over from line to line, how it converts sizes, and which final path
 * YtDlpOutputFileTracker reports. `describe` writes each event as one compact string, so every
 * table row states its expectation as text. `fixtureLines` feeds recorded runs through the parser
 * and the tracker. A randomized test builds messy progress lines and requires them to parse the
 * same as their plain form from `plainProgressLine`.
 */
#include "core/ytdlp/YtDlpOutputFileTracker.h"
#include "core/ytdlp/YtDlpProgressParser.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

namespace {

// One event written out compactly, so a table row can say what it expects in one string.
// Fields: status, progress, downloaded/total, speed, eta, file, playlist position, error.
QString describe(const std::optional<DownloadProgress> &event)
{
    // "none" stands for a line the parser gives no event for, such as extractor chatter or a line
    // whose numbers overflow.
    if (!event)
        return QStringLiteral("none");
    QStringList parts;
    // Only the bare status name is kept, without the leading "DownloadStatus." that toString
    // includes.
    parts << toString(event->status).mid(QStringLiteral("DownloadStatus.").size());
    // Up to 10 significant digits with the 'g' format, so 0.036 prints as "0.036" and 1.0 as "1".
    parts << QString::number(event->progress, 'g', 10);
    parts << QString::number(event->downloadedBytes) + QLatin1Char('/') +
                 (event->totalBytes ? QString::number(*event->totalBytes) : QStringLiteral("-"));
    if (event->speed)
        parts << QStringLiteral("speed ") + QString::number(*event->speed, 'f', 0);
    if (event->eta)
        parts << QStringLiteral("eta ") + QString::number(event->eta->count());
    if (event->filename)
        parts << QStringLiteral("file ") + *event->filename;
    // Printed when either side of the position is known; a missing side shows as -1.
    if (event->playlistIndex || event->playlistCount)
        parts << QStringLiteral("item %1 of %2").arg(event->playlistIndex.value_or(-1)).arg(event->playlistCount.value_or(-1));
    if (event->error)
        parts << QStringLiteral("error '") + *event->error + QLatin1Char('\'');
    return parts.join(QStringLiteral(", "));
}

QStringList fixtureLines(const QString &name)
{
    QFile file(TestSupport::fixture(QStringLiteral("ytdlp/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    // SkipEmptyParts drops blank lines and the trailing newline, so each entry is one non-empty
    // log line.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The same progress line written plainly: each field the patterns find in `line`, in order, and
// nothing else. The parser must read both the same way.
QString plainProgressLine(const QString &line)
{
    static const QRegularExpression percent(QStringLiteral("([0-9]+\\.?[0-9]*)\\s*%"));
    // The "~" must touch the number: "of ~ 10.00MiB" matches no total.
    static const QRegularExpression total(QStringLiteral("of\\s+~?([0-9]+\\.?[0-9]*)\\s*(B|KiB|MiB|GiB|TiB)"));
    // Speed units stop at GiB, so a TiB/s speed is not read.
    static const QRegularExpression speed(QStringLiteral("at\\s+([0-9]+\\.?[0-9]*)\\s*(B|KiB|MiB|GiB)/s"));
    // Hours are optional; capture 1 keeps its colon, so both "1:2:3" and "2:3" come out in their
    // own shape.
    static const QRegularExpression eta(QStringLiteral("ETA\\s+([0-9]+:)?([0-9]+):([0-9]+)"));
    // A lone "%" keeps the line a progress line when it has no percentage.
    QString plain = QStringLiteral("[download] %");
    // Only the first match of each field is used, and the fields always come out in this order
    // however they stood in `line`.
    if (const QRegularExpressionMatch m = percent.match(line); m.hasMatch())
        plain += QLatin1Char(' ') + m.captured(1) + QLatin1Char('%');
    if (const QRegularExpressionMatch m = total.match(line); m.hasMatch())
        plain += QStringLiteral(" of ") + m.captured(1) + m.captured(2);
    if (const QRegularExpressionMatch m = speed.match(line); m.hasMatch())
        plain += QStringLiteral(" at ") + m.captured(1) + m.captured(2) + QStringLiteral("/s");
    if (const QRegularExpressionMatch m = eta.match(line); m.hasMatch())
        plain += QStringLiteral(" ETA ") + m.captured(1) + m.captured(2) + QLatin1Char(':') + m.captured(3);
    return plain;
}

} // namespace

class TestYtDlpProgressParser : public QObject {
    Q_OBJECT
private slots:
    void singleLine_data();
    void singleLine();
    void sequence_data();
    void sequence();
    void recordedRuns_data();
    void recordedRuns();
    void outputFile_data();
    void outputFile();
    void sizes_data();
    void sizes();
    void readsFieldsWhereverTheyStand();
};

void TestYtDlpProgressParser::singleLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    // 45% of 10.00MiB: total 10 × 1048576 = 10485760 bytes, downloaded 0.45 × 10485760 = 4718592,
    // speed 2 × 1048576 = 2097152, and ETA 00:05 gives 5.
    QTest::newRow("full progress line") << "[download]  45.0% of 10.00MiB at 2.00MiB/s ETA 00:05"
                                        << "downloading, 0.45, 4718592/10485760, speed 2097152, eta 5";
    QTest::newRow("finished line") << "[download] 100% of 10.00MiB in 00:00:05 at 2.00MiB/s"
                                   << "downloading, 1, 10485760/10485760, speed 2097152";
    // "Unknown" speed and ETA are left out. The total is 27.52 × 1024 = 28180.48, rounded to
    // 28180, and 0.036 × 28180 gives 1014.
    QTest::newRow("unknown speed and ETA") << "[download]   3.6% of   27.52KiB at  Unknown B/s ETA Unknown"
                                           << "downloading, 0.036, 1014/28180";
    // The "~" is allowed when it touches the number; ETA 01:02:03 is 3600 + 120 + 3 = 3723.
    QTest::newRow("approximate total") << "[download]  50.0% of ~10.00MiB at 1.5KiB/s ETA 01:02:03"
                                       << "downloading, 0.5, 5242880/10485760, speed 1536, eta 3723";
    // A space after the tilde drops the total, so downloaded stays 0, while the ETA is still read
    // as 2 × 60 + 3 = 123.
    QTest::newRow("space after the tilde") << "[download]  50.0% of ~ 10.00MiB ETA 02:03"
                                           << "downloading, 0.5, 0/-, eta 123";
    // Numbers may end in a point: 2.MiB is 2097152, 50% of that is 1048576, 1.KiB/s is 1024 and
    // ETA 1:2 is 62.
    QTest::newRow("numbers ending in a point") << "[download] 50.% of 2.MiB at 1.KiB/s ETA 1:2"
                                               << "downloading, 0.5, 1048576/2097152, speed 1024, eta 62";
    QTest::newRow("no size") << "[download]  12.5% at 100B/s" << "downloading, 0.125, 0/-, speed 100";
    // The TiB total is read (2 × 1099511627776), and 1% of it, 21990232555.52, rounds to
    // 21990232556; the TiB/s speed is not read.
    QTest::newRow("TiB speed not accepted") << "[download]  1.0% of 2.00TiB at 1.00TiB/s"
                                            << "downloading, 0.01, 21990232556/2199023255552";
    // Progress is held at 1 while downloaded still shows 150% of 1024, which is 1536.
    QTest::newRow("above 100 percent") << "[download] 150.0% of 1.00KiB" << "downloading, 1, 1536/1024";
    QTest::newRow("destination with percent sign") << "[download] Destination: /v/100% pure.mp4" << "downloading, 1, 0/-";
    QTest::newRow("destination") << "[download] Destination: /v/My clip.mp4 " << "downloading, 0, 0/-, file /v/My clip.mp4";
    QTest::newRow("already downloaded") << "[download] /v/My clip.mp4 has already been downloaded"
                                        << "completed, 1, 0/-, file /v/My clip.mp4";
    QTest::newRow("playlist item") << "[download] Downloading item 3 of 12" << "downloading, 0, 0/-, item 3 of 12";
    QTest::newRow("playlist video") << "[youtube:tab] Downloading video 7 of 9" << "downloading, 0, 0/-, item 7 of 9";
    // A position too large to read falls back to 1, while the count of 12 is kept.
    QTest::newRow("playlist numbers too large") << "[download] Downloading item 99999999999999999999 of 12"
                                                << "downloading, 0, 0/-, item 1 of 12";
    QTest::newRow("playlist header without numbers") << "[download] Downloading playlist: Two clips" << "none";
    QTest::newRow("merger") << "[Merger] Merging formats into \"/v/clip.mp4\"" << "merging, 0, 0/-";
    QTest::newRow("ffmpeg") << "[ffmpeg] Merging formats into \"/v/clip.mkv\"" << "merging, 0, 0/-";
    QTest::newRow("error") << "ERROR: Video unavailable" << "failed, 0, 0/-, error 'Video unavailable'";
    // Both "ERROR:" and "ERROR: " give a failed event with an empty message.
    QTest::newRow("bare error") << "ERROR:" << "failed, 0, 0/-, error ''";
    QTest::newRow("error of seven characters") << "ERROR: " << "failed, 0, 0/-, error ''";
    // Only a line that starts with "ERROR:" is an error.
    QTest::newRow("error not at the start") << "WARNING: ERROR: nope" << "none";
    QTest::newRow("extractor chatter") << "[youtube] abc: Downloading webpage" << "none";
    QTest::newRow("lower-case download tag") << "[DOWNLOAD]  45.0%" << "none";
    QTest::newRow("percentage that overflows") << QStringLiteral("[download] 1%1% of 1B").arg(QString(400, u'9')) << "none";
    // An overflowing size or ETA hours give no event at all rather than a clamped one.
    QTest::newRow("size that overflows") << "[download] 50% of 99999999999999999TiB" << "none";
    QTest::newRow("ETA hours that overflow") << "[download] 50% ETA 9999999999999999:00:00" << "none";
    // Digits outside ASCII 0-9 are not read as the percentage, so progress stays 0 while the total
    // of 1.00KiB is still read.
    QTest::newRow("other digits") << QStringLiteral("[download] ٤٥% of 1.00KiB") << "downloading, 0, 0/1024";
}

void TestYtDlpProgressParser::singleLine()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    YtDlpProgressParser parser;
    QCOMPARE(describe(parser.parseLine(line, QStringLiteral("task"))), expected);
    // The first line, whatever it says, leaves a current event behind.
    QVERIFY(parser.current().has_value());
}

void TestYtDlpProgressParser::sequence_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");

    // A destination sets the file, and later events keep it until the next destination. The third
    // event also keeps 0.1 and 102/1024 from the line before it, and 20% of 1024 (204.8) rounds to
    // 205.
    QTest::newRow("file name carried on")
        << QStringList{"[download] Destination: /v/a.f1.mp4", "[download]  10.0% of 1.00KiB",
                       "[download] Destination: /v/a.f2.m4a", "[download]  20.0% of 1.00KiB"}
        << QStringList{"downloading, 0, 0/-, file /v/a.f1.mp4", "downloading, 0.1, 102/1024, file /v/a.f1.mp4",
                       "downloading, 0.1, 102/1024, file /v/a.f2.m4a", "downloading, 0.2, 205/1024, file /v/a.f2.m4a"};
    // The merge event keeps the last progress (99% of 1024 = 1013.76, rounded to 1014); the next
    // progress line replaces both the progress and the sizes.
    QTest::newRow("merging then progress again")
        << QStringList{"[download]  99.0% of 1.00KiB", "[Merger] Merging formats into \"/v/a.mp4\"",
                       "[download]  50.0% of 2.00KiB"}
        << QStringList{"downloading, 0.99, 1014/1024", "merging, 0.99, 1014/1024", "downloading, 0.5, 1024/2048"};
    // The error event carries no position, yet the next progress line has "item 2 of 5" again, so
    // an error does not clear the carried state.
    QTest::newRow("playlist position carried on")
        << QStringList{"[download] Downloading item 2 of 5", "[download]  10.0% of 1.00KiB", "ERROR: gone",
                       "[download]  30.0% of 1.00KiB"}
        << QStringList{"downloading, 0, 0/-, item 2 of 5", "downloading, 0.1, 102/1024, item 2 of 5",
                       "failed, 0, 0/-, error 'gone'", "downloading, 0.3, 307/1024, item 2 of 5"};
    // The "already downloaded" event is not kept as the current one: the merge event is built from
    // the a.mp4 event before it.
    QTest::newRow("already downloaded leaves the current event")
        << QStringList{"[download] Destination: /v/a.mp4", "[download] /v/b.mp4 has already been downloaded",
                       "[Merger] Merging formats into \"/v/c.mp4\""}
        << QStringList{"downloading, 0, 0/-, file /v/a.mp4", "completed, 1, 0/-, file /v/b.mp4",
                       "merging, 0, 0/-, file /v/a.mp4"};
    // A line that overflows gives no event and leaves the current event as it was, so the ffmpeg
    // line still merges from 10%.
    QTest::newRow("failed progress line keeps the last event")
        << QStringList{"[download]  10.0% of 1.00KiB", "[download] 50% of 99999999999999999TiB", "[ffmpeg] x"}
        << QStringList{"downloading, 0.1, 102/1024", "none", "merging, 0.1, 102/1024"};
}

void TestYtDlpProgressParser::sequence()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    YtDlpProgressParser parser;
    QStringList events;
    for (const QString &line : lines)
        events << describe(parser.parseLine(line, QStringLiteral("task")));
    QCOMPARE(events, expected);
}

void TestYtDlpProgressParser::recordedRuns_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("eventCount");
    QTest::addColumn<QStringList>("lastEvents");

    // A playlist of two direct clips: positions and file names follow the items.
    const QString item2 = QStringLiteral("file /home/user/Videos/Two clips (2).m4a, item 2 of 2");
    // Fifteen events in all for the recorded playlist run, of which only the last three are
    // compared.
    QTest::newRow("playlist") << "download-playlist.log" << 15
                              << QStringList{"downloading, 0.719, 7171/9974, speed 6637486, eta 0, " + item2,
                                             "downloading, 1, 9974/9974, speed 7224689, eta 0, " + item2,
                                             "downloading, 1, 9974/9974, speed 711537, " + item2};
    // Separate video and audio fetched in fragments ("of ~  10.06KiB" names no total), then merged.
    const QString audio = QStringLiteral("file /home/user/Videos/manifest.f1.m4a");
    // The two spaces in "of ~  10.06KiB" mean no total is read, which is why the first of these
    // events shows 0/- at progress 1.
    QTest::newRow("merge") << "download-merge.log" << 20
                           << QStringList{"downloading, 1, 0/-, speed 380733, eta 0, " + audio,
                                          "downloading, 1, 10301/10301, speed 198236, " + audio,
                                          "merging, 1, 10301/10301, speed 198236, " + audio};
}

void TestYtDlpProgressParser::recordedRuns()
{
    QFETCH(QString, fixture);
    QFETCH(int, eventCount);
    QFETCH(QStringList, lastEvents);
    YtDlpProgressParser parser;
    QStringList events;
    for (const QString &line : fixtureLines(fixture)) {
        // Lines that give no event are neither described nor counted.
        if (const auto event = parser.parseLine(line, QStringLiteral("task")))
            events << describe(event);
    }
    QCOMPARE(events.size(), eventCount);
    QCOMPARE(events.mid(events.size() - lastEvents.size()), lastEvents);
}

void TestYtDlpProgressParser::outputFile_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing named") << QStringList{"[generic] clip: Downloading webpage"} << "";
    QTest::newRow("downloaded file") << fixtureLines("download-playlist.log") << "/home/user/Videos/Two clips (2).m4a";
    QTest::newRow("merged file") << fixtureLines("download-merge.log") << "/home/user/Videos/manifest.mp4";
    // The ExtractAudio destination replaces the downloaded .m4a, and the line deleting the
    // original does not change it.
    QTest::newRow("extracted audio") << QStringList{"[download] Destination: /v/tone.m4a", "[download] 100% of 9.74KiB",
                                                    "[ExtractAudio] Destination: /v/tone.mp3",
                                                    "Deleting original file /v/tone.m4a (pass -k to keep)"}
                                     << "/v/tone.mp3";
    QTest::newRow("already there") << QStringList{"[download] /v/My clip.mp4 has already been downloaded"} << "/v/My clip.mp4";
    QTest::newRow("already there and merged")
        << QStringList{"[download] /v/My clip.mkv has already been downloaded and merged"} << "/v/My clip.mkv";
    // A later destination wins, so the subtitle file named first is not reported.
    QTest::newRow("subtitle before video") << QStringList{"[info] Writing video subtitles to: /v/a.en.vtt",
                                                          "[download] Destination: /v/a.en.vtt",
                                                          "[download] Destination: /v/a.mp4"}
                                           << "/v/a.mp4";
    // The moved-to path is reported even though the file name itself contains quotes and the words
    // ` to `.
    QTest::newRow("moved out of the temporary folder")
        << QStringList{"[ExtractAudio] Destination: /t/parts/a \"b\" to \"c.mp3",
                       "[MoveFiles] Moving file \"/t/parts/a \"b\" to \"c.mp3\" to \"/t/a \"b\" to \"c.mp3\""}
        << "/t/a \"b\" to \"c.mp3";
}

void TestYtDlpProgressParser::outputFile()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    YtDlpOutputFileTracker tracker;
    for (const QString &line : lines)
        tracker.feed(line);
    // With no file named, value_or turns the missing path into an empty text, which is what the
    // "nothing named" row expects.
    QCOMPARE(tracker.path().value_or(QString()), expected);
}

void TestYtDlpProgressParser::sizes_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("bytes") << "B" << 512.0 << qint64(512);
    // 2.5 bytes rounds half away from zero, to 3.
    QTest::newRow("half rounds away from zero") << "B" << 2.5 << qint64(3);
    QTest::newRow("KiB") << "KiB" << 1.5 << qint64(1536);
    QTest::newRow("MiB") << "MiB" << 10.0 << qint64(10485760);
    QTest::newRow("GiB") << "GiB" << 1.0 << qint64(1073741824);
    QTest::newRow("TiB") << "TiB" << 1.0 << qint64(1099511627776);
    // A unit it does not know multiplies by 1, so 7 "kB" stays 7.
    QTest::newRow("unknown unit") << "kB" << 7.0 << qint64(7);
}

void TestYtDlpProgressParser::sizes()
{
    QFETCH(QString, unit);
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(YtDlpProgressParser::parseSize(unit, value), expected);
}

QTEST_GUILESS_MAIN(TestYtDlpProgressParser)
#include "tst_YtDlpProgressParser.moc"

// Lines built at random from the pieces of real progress lines, near-misses included ("of ~ 5",
// "at 5MiB", "ETA 1:", "1.2.3%", other whitespace): the parser must find the same fields as the
// patterns in the plain line above.
void TestYtDlpProgressParser::readsFieldsWhereverTheyStand()
{
    // Separators, units, digits, a non-breaking space, a tab, an overflowing number and one
    // non-ASCII digit, so random joins produce near-misses for every pattern.
    const QStringList pieces{QStringLiteral("[download]"), QStringLiteral(" "), QStringLiteral("  "),
                             QStringLiteral("\t"), QStringLiteral("\u00a0"), QStringLiteral("of"),
                             QStringLiteral("at"), QStringLiteral("ETA"), QStringLiteral("~"),
                             QStringLiteral("%"), QStringLiteral("."), QStringLiteral(":"),
                             QStringLiteral("/s"), QStringLiteral("/"), QStringLiteral("B"),
                             QStringLiteral("KiB"), QStringLiteral("MiB"), QStringLiteral("GiB"),
                             QStringLiteral("TiB"), QStringLiteral("Ki"), QStringLiteral("1"),
                             QStringLiteral("23"), QStringLiteral("0"), QStringLiteral("99999999999999999999"),
                             QStringLiteral("x"), QStringLiteral("s"), QStringLiteral("\u0663")};
    // A fixed seed, so every run tries the same 20000 lines and any failure can be reproduced.
    QRandomGenerator random(19);
    for (int round = 0; round < 20000; ++round) {
        // Starting with "[download] %" keeps every candidate a progress line even when no number
        // follows.
        QString line = QStringLiteral("[download] %");
        // Between 1 and 15 pieces are appended to the start.
        const int count = random.bounded(1, 16);
        for (int i = 0; i < count; ++i)
            line += pieces.at(random.bounded(static_cast<int>(pieces.size())));
        const QString plain = plainProgressLine(line);
        // A fresh parser for each form and each round, so that no fields are carried over from
        // earlier lines.
        YtDlpProgressParser messy;
        YtDlpProgressParser clean;
        const std::optional<DownloadProgress> read = messy.parseLine(line);
        const std::optional<DownloadProgress> expected = clean.parseLine(plain);
        // Both sides must give no event, or both must give equal events; the message shows the
        // line, its plain form and both readings.
        if (read != expected)
            QFAIL(qPrintable(QStringLiteral("'%1' read as %2, but its plain form '%3' as %4")
                                 .arg(line, describe(read), plain, describe(expected))));
    }
}
