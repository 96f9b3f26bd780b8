/*
 * Tests the value records used for downloads: the yt-dlp arguments that DownloadOptions builds,
 * copyWith updates, the quality table helpers, the speed text of DownloadProgress, and
 * DownloadTask's identifier, percentage, title and status changes. Options are fed through a
 * data-driven table of argument lists. The task test steps one task through progress, failure and
 * restart, then compares it with a second task built with video info.
 */
#include "models/DownloadOptions.h"
#include "models/DownloadProgress.h"
#include "models/DownloadTask.h"

#include <QUuid>
#include <QtTest>

class TestDownloadRecords : public QObject {
    Q_OBJECT
private slots:
    void optionArguments_data();
    void optionArguments();
    void copyWithReplacesOnlyWhatIsGiven();
    void qualityTable();
    void speedString_data();
    void speedString();
    void taskPercentAndTitle();
};

void TestDownloadRecords::optionArguments_data()
{
    QTest::addColumn<DownloadOptions>("options");
    QTest::addColumn<QStringList>("expected");

    // Defaults choose the best video and audio selector and embed the thumbnail, with no subtitle
    // or audio-extraction switches.
    QTest::newRow("defaults") << DownloadOptions() << QStringList{"-f", "bestvideo+bestaudio/best", "--embed-thumbnail"};
    QTest::newRow("audio preset") << DownloadOptions::audioPreset()
                                  << QStringList{"-f", "bestaudio/best", "--embed-thumbnail", "-x", "--audio-format", "mp3"};

    DownloadOptions exact;
    exact.formatId = QStringLiteral("137");
    exact.audioOnly = true;
    // A set formatId replaces the quality-based selector. The -x switch comes only from
    // extractAudio, so audioOnly alone adds nothing here.
    QTest::newRow("format identifier wins") << exact << QStringList{"-f", "137", "--embed-thumbnail"};

    DownloadOptions empty;
    empty.formatId = QString();
    // A present but empty formatId still counts as set and is passed as an empty -f value.
    QTest::newRow("empty identifier still wins") << empty << QStringList{"-f", "", "--embed-thumbnail"};

    DownloadOptions everything;
    everything.quality = DownloadQuality::medium;
    everything.downloadSubtitles = true;
    everything.embedSubtitles = true;
    everything.embedThumbnail = false;
    everything.extractAudio = true;
    // Medium quality maps to a 720-pixel height cap. Subtitle downloading adds the subtitle
    // language switches, using ko,en by default.
    QTest::newRow("all switches") << everything
                                  << QStringList{"-f", "bestvideo[height<=720]+bestaudio/best[height<=720]", "--write-subs",
                                                 "--write-auto-subs", "--sub-langs", "ko,en", "--embed-subs", "-x",
                                                 "--audio-format", "mp3"};

    DownloadOptions languages;
    languages.downloadSubtitles = true;
    languages.subtitleLanguages = QStringList{"ja", "zh-Hans", "en"};
    languages.embedThumbnail = false;
    // Subtitle languages are joined with commas in the order given.
    QTest::newRow("languages joined") << languages
                                      << QStringList{"-f", "bestvideo+bestaudio/best", "--write-subs", "--write-auto-subs",
                                                     "--sub-langs", "ja,zh-Hans,en"};
}

void TestDownloadRecords::optionArguments()
{
    QFETCH(DownloadOptions, options);
    QFETCH(QStringList, expected);
    QCOMPARE(options.toYtDlpArgs(), expected);
}

void TestDownloadRecords::copyWithReplacesOnlyWhatIsGiven()
{
    const DownloadOptions audio = DownloadOptions::audioPreset();
    // Only the fields named in the designated initializer are replaced. Fields left out keep the
    // source's values.
    const DownloadOptions changed = audio.copyWith({.formatId = QStringLiteral("251"), .embedThumbnail = false});
    QCOMPARE(changed.formatId, QStringLiteral("251"));
    QVERIFY(!changed.embedThumbnail);
    // Never replaced by a copy.
    QVERIFY(changed.audioOnly && changed.extractAudio);
    QCOMPARE(changed.subtitleLanguages, (QStringList{"ko", "en"}));
    QVERIFY(changed.quality == DownloadQuality::best);

    // An empty update must give a copy equal to the original.
    QCOMPARE(changed.copyWith({}), changed);
    const DownloadOptions cleared = changed.withoutFormatId();
    QVERIFY(!cleared.formatId);
    // Without a formatId, the audio-only selector returns. The thumbnail switch is gone because
    // the copy turned embedThumbnail off.
    QCOMPARE(cleared.toYtDlpArgs(), (QStringList{"-f", "bestaudio/best", "-x", "--audio-format", "mp3"}));
}

void TestDownloadRecords::qualityTable()
{
    QCOMPARE(label(DownloadQuality::high), QStringLiteral("고품질 (1080p)"));
    QCOMPARE(label(DownloadQuality::lowest), QStringLiteral("최저 (360p)"));
    QCOMPARE(formatSelector(DownloadQuality::low), QStringLiteral("bestvideo[height<=480]+bestaudio/best[height<=480]"));
    QCOMPARE(toString(DownloadQuality::medium), QStringLiteral("DownloadQuality.medium"));
    // Stored by position.
    QCOMPARE(static_cast<int>(DownloadQuality::lowest), 4);
}

void TestDownloadRecords::speedString_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bytes") << 1023.4 << "1023 B/s";
    // The unit steps at 1024. 1023.5 rounds to 1024 bytes and is therefore shown as 1.0 KB/s, not
    // 1024 B/s.
    QTest::newRow("rounds up to a kilobyte") << 1023.5 << "1.0 KB/s";
    QTest::newRow("1.5 KiB") << 1536.0 << "1.5 KB/s";
    QTest::newRow("2 MiB") << 2097152.0 << "2.0 MB/s";
    // Gigabyte speeds use two decimals, while KB and MB use one.
    QTest::newRow("1 GiB") << 1073741824.0 << "1.00 GB/s";
}

void TestDownloadRecords::speedString()
{
    QFETCH(double, speed);
    QFETCH(QString, expected);
    DownloadProgress progress;
    // A default progress has no speed, so speedString is empty.
    QVERIFY(!progress.speedString());
    progress.speed = speed;
    QCOMPARE(progress.speedString(), expected);
}

void TestDownloadRecords::taskPercentAndTitle()
{
    DownloadTask task(QStringLiteral("http://127.0.0.1/v"), QStringLiteral("/videos/%(title)s.%(ext)s"), DownloadOptions(),
                      std::nullopt);
    QVERIFY(!QUuid::fromString(task.id()).isNull());
    QCOMPARE(task.id().size(), 36);
    QVERIFY(task.status() == DownloadTaskStatus::pending);
    QCOMPARE(task.progressPercent(), 0);
    // With no video info, the title falls back to the file-name part of the output template.
    QCOMPARE(task.title(), QStringLiteral("%(title)s.%(ext)s"));

    DownloadProgress progress;
    progress.progress = 0.456;
    task.setProgress(progress);
    // 0.456 rounds to 46 percent.
    QCOMPARE(task.progressPercent(), 46);

    task.fail(QStringLiteral("boom"));
    task.start();
    // Starting after a failure clears the error and moves the task to downloading.
    QVERIFY(task.status() == DownloadTaskStatus::downloading && !task.error());
    QVERIFY(task.isActive());

    VideoInfo info;
    info.title = QStringLiteral("제목");
    const DownloadTask named(QStringLiteral("u"), QStringLiteral("/v/%(title)s.%(ext)s"), DownloadOptions(), info);
    // With video info given, its title takes priority over the template.
    QCOMPARE(named.title(), QStringLiteral("제목"));
    QVERIFY(task.id() != named.id());
}

QTEST_GUILESS_MAIN(TestDownloadRecords)
#include "tst_DownloadRecords.moc"
