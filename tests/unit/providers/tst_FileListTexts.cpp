/*
 * Checks the text helpers of the file list, how a `FileItem` copies itself, reads its own name and
 * classifies its media, and the menu texts of the sort options. `videoInfo` builds one fixed media
 * record, a 1536-byte, 65-second 1920x1080 `h264` video at 30000/1001 fps, which the cases then
 * strip down to audio-only or still-picture forms. The size and duration cases are table-driven
 * through `_data` slots.
 */
#include "models/FileItem.h"
#include "models/SortOption.h"
#include "providers/FileListTexts.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

MediaInfo videoInfo()
{
    MediaInfo info;
    // 1536 bytes is 1.5 KB in units of 1024.
    info.fileSize = 1536;
    info.duration = 65s;
    VideoStreamInfo video;
    video.width = 1920;
    video.height = 1080;
    video.codec = QStringLiteral("h264");
    // About 29.97 fps, which shows as "30.0 fps" with one decimal.
    video.frameRate = 30000.0 / 1001.0;
    info.video = video;
    return info;
}

} // namespace

// The file list's texts and its item record.
class TestFileListTexts : public QObject {
    Q_OBJECT
private slots:
    void sizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // Units are powers of 1024; KB and MB show one decimal, GB two, and nothing larger than GB
        // is used, so 5 TiB reads "5120.00 GB".
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("below a kilobyte") << qint64(1023) << "1023 B";
        QTest::newRow("one kilobyte") << qint64(1024) << "1.0 KB";
        QTest::newRow("one and a half") << qint64(1536) << "1.5 KB";
        // 1048575 bytes is 1023.999 KB; the unit is chosen before rounding, so it reads "1024.0
        // KB" rather than moving to MB.
        QTest::newRow("just below a megabyte") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("one megabyte") << qint64(1048576) << "1.0 MB";
        QTest::newRow("just below a gigabyte") << qint64(1073741823) << "1024.0 MB";
        QTest::newRow("one gigabyte") << qint64(1073741824) << "1.00 GB";
        QTest::newRow("five terabytes in gigabytes") << qint64(5) * 1024 * 1073741824 << "5120.00 GB";
    }
    void sizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileListTexts::size(bytes), text);
    }

    void durationText_data()
    {
        QTest::addColumn<qint64>("microseconds");
        QTest::addColumn<QString>("text");
        // Microseconds are cut down to whole seconds, so 999999 still reads "0:00".
        QTest::newRow("nothing") << qint64(0) << "0:00";
        QTest::newRow("below a second") << qint64(999999) << "0:00";
        QTest::newRow("65 seconds") << qint64(65000000) << "1:05";
        QTest::newRow("just below an hour") << qint64(3599000000) << "59:59";
        // The hour field appears only from 3600 seconds on, and hours are not wrapped into days:
        // 90061 seconds reads "25:01:01".
        QTest::newRow("one hour") << qint64(3600000000) << "1:00:00";
        QTest::newRow("3725 seconds") << qint64(3725000000) << "1:02:05";
        QTest::newRow("a day and a bit") << qint64(90061000000) << "25:01:01";
    }
    void durationText()
    {
        QFETCH(qint64, microseconds);
        QFETCH(QString, text);
        QCOMPARE(FileListTexts::duration(std::chrono::microseconds(microseconds)), text);
    }

    void mediaLineListsWhatExists()
    {
        // Parts come in a fixed order: size in pixels, codec in upper case, length, file size,
        // frame rate.
        QCOMPARE(FileListTexts::mediaLineParts(videoInfo()),
                 QStringList() << "1920×1080" << "H264" << "1:05" << "1.5 KB" << "30.0 fps");

        MediaInfo audioOnly = videoInfo();
        audioOnly.video.reset();
        // Without a video stream, the pixel size, codec and rate are left out.
        QCOMPARE(FileListTexts::mediaLineParts(audioOnly), QStringList() << "1:05" << "1.5 KB");

        // A still picture: no rate, no length.
        MediaInfo still = videoInfo();
        still.video->frameRate = 0;
        still.video->codec = QStringLiteral("png");
        still.duration = 0us;
        // A zero frame rate and a zero duration are each left out, not shown as "0.0 fps" or
        // "0:00".
        QCOMPARE(FileListTexts::mediaLineParts(still), QStringList() << "1920×1080" << "PNG" << "1.5 KB");
    }

    void copyKeepsIdentityAndClearsTheError()
    {
        FileItem item;
        item.id = QStringLiteral("17000000000003");
        item.path = QStringLiteral("/media/a.mp4");
        item.error = QStringLiteral("FFprobeException: Failed to probe file");
        item.mediaInfo = videoInfo();

        // Only `isSelected` is named, so identity, loading state and media info come from the
        // source item.
        const FileItem deselected = item.copyWith({.isSelected = false});
        QCOMPARE(deselected.id, item.id);
        QCOMPARE(deselected.path, item.path);
        QVERIFY(!deselected.isSelected);
        QVERIFY(deselected.isLoading);
        QVERIFY(deselected.mediaInfo == item.mediaInfo); // kept when the change does not give one
        QVERIFY(!deselected.error); // never carried over

        const FileItem failed = item.copyWith({.isLoading = false, .error = QStringLiteral("again")});
        // An error given in the change is kept; `value_or` turns a missing one into an empty
        // string so the comparison fails cleanly.
        QCOMPARE(failed.error.value_or(QString()), QStringLiteral("again"));
        QVERIFY(failed.isSelected);
    }

    void fileNameAndKind_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("unix") << "/home/me/clip/My Clip.mp4" << "My Clip.mp4";
        // Both slash kinds separate folders, even mixed in one path.
        QTest::newRow("windows") << "C:\\Videos\\a.mkv" << "a.mkv";
        QTest::newRow("mixed") << "/mnt/c/Videos\\b.mov" << "b.mov";
        QTest::newRow("bare") << "c.mp3" << "c.mp3";
    }
    void fileNameAndKind()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        FileItem item;
        item.path = path;
        QCOMPARE(item.fileName(), name);
        // With no media info, an item is neither video nor audio-only.
        QVERIFY(!item.isVideo() && !item.isAudioOnly());
        item.mediaInfo = videoInfo();
        QVERIFY(item.isVideo() && !item.isAudioOnly());
        item.mediaInfo->video.reset();
        // Audio-only needs at least one audio stream as well as no video.
        QVERIFY(!item.isAudioOnly()); // no stream at all
        item.mediaInfo->audioStreams.append(AudioStreamInfo());
        QVERIFY(item.isAudioOnly());
    }

    void sortOptionsInMenuOrder()
    {
        QStringList texts;
        // Texts are collected in `enumValues` order, which is the order the menu shows.
        for (SortOption option : enumValues<SortOption>())
            texts << sortOptionText(option);
        QCOMPARE(texts, QStringList() << "이름 (오름차순)" << "이름 (내림차순)" << "날짜 (오름차순)" << "날짜 (내림차순)"
                                      << "크기 (오름차순)" << "크기 (내림차순)" << "길이 (오름차순)" << "길이 (내림차순)");
    }
};

QTEST_GUILESS_MAIN(TestFileListTexts)
#include "tst_FileListTexts.moc"
