/*
 * Runs the command line's probe subcommand on media that initTestCase makes once and all tests
 * share: a two-second 320×240 clip whose audio stream is tagged with a language, and an audio-only
 * tone. The JSON test checks the child's description against ffprobe's own reading of the same
 * file. The text test checks the human-readable lines, and the last test checks that an unreadable
 * file fails on its own while the other file is still described.
 */
#include "CliProcess.h"

#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class TestCliProbe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void jsonIsWhatFfprobeSays();
    void textShowsStreams();
    void unreadableFileFailsAlone();

private:
    TestHome _home;
    QString _clip;
    QString _tone;
};

void TestCliProbe::initTestCase()
{
    // The space in the name checks that paths with spaces survive argument passing and are
    // reported unchanged.
    _clip = _home.path() + QStringLiteral("/clip one.mp4");
    TestMedia::Clip clip;
    clip.seconds = 2.0;
    clip.width = 320;
    clip.height = 240;
    // Tags the first audio stream, so both the JSON "language" field and the "[kor]" text must
    // report it.
    clip.extraOutputArgs << QStringLiteral("-metadata:s:a:0") << QStringLiteral("language=kor");
    TestMedia::make(_clip, clip);
    _tone = _home.path() + QStringLiteral("/tone.m4a");
    TestMedia::Clip tone;
    // Without video, the tone's "video" entry must come out null.
    tone.video = false;
    TestMedia::make(_tone, tone);
}

void TestCliProbe::jsonIsWhatFfprobeSays()
{
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("probe") << QStringLiteral("--json") << _clip << _tone);
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.err.isEmpty());
    const nlohmann::ordered_json json = result.json();
    QVERIFY(json.is_array());
    QCOMPARE(json.size(), std::size_t(2));

    // The reference values come straight from ffprobe, whose format section gives size and
    // duration as strings.
    const QJsonObject format = QJsonDocument::fromJson(TestMedia::probeJson(_clip)).object().value("format").toObject();
    const nlohmann::ordered_json &clip = json[0];
    QCOMPARE(QString::fromStdString(clip["file_path"].get<std::string>()), _clip);
    QCOMPARE(QString::fromStdString(clip["file_name"].get<std::string>()), QStringLiteral("clip one.mp4"));
    QCOMPARE(clip["file_size"].get<qint64>(), format.value("size").toString().toLongLong());
    // The cast truncates, so a duration of 2.0234 s gives 2023 ms.
    QCOMPARE(clip["duration_ms"].get<qint64>(), qint64(format.value("duration").toString().toDouble() * 1000));
    QCOMPARE(clip["video"]["codec"].get<std::string>(), std::string("h264"));
    QCOMPARE(clip["video"]["width"].get<int>(), 320);
    QCOMPARE(clip["video"]["height"].get<int>(), 240);
    QCOMPARE(clip["audio_streams"].size(), std::size_t(1));
    QCOMPARE(clip["audio_streams"][0]["language"].get<std::string>(), std::string("kor"));

    const nlohmann::ordered_json &tone = json[1];
    QVERIFY(tone["video"].is_null());
    QCOMPARE(tone["audio_streams"][0]["codec"].get<std::string>(), std::string("aac"));
}

void TestCliProbe::textShowsStreams()
{
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("probe") << _clip);
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first non-empty line names the file being described.
    QCOMPARE(lines.value(0), _clip);
    // The two-second clip prints as 00:02.
    QVERIFY2(result.out.contains(QStringLiteral("  길이: 00:02  크기: ")), qPrintable(result.out));
    QVERIFY2(result.out.contains(QStringLiteral("  비디오 #0: h264 320×240 25.00 fps")), qPrintable(result.out));
    QVERIFY2(result.out.contains(QStringLiteral("  오디오 #1: aac 44100 Hz 1ch (mono)")), qPrintable(result.out));
    QVERIFY2(result.out.contains(QStringLiteral("[kor]")), qPrintable(result.out));
}

void TestCliProbe::unreadableFileFailsAlone()
{
    const QString text = _home.path() + QStringLiteral("/notes.mp4");
    TestSupport::writeFile(text, "not a video");
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("probe") << QStringLiteral("--json") << text << _tone);
    // Exit code 1 reports that some file failed even though others were described.
    QCOMPARE(result.exitCode, 1);
    // The readable file is still described; the other gets one line on standard error.
    const nlohmann::ordered_json json = result.json();
    QCOMPARE(json.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(json[0]["file_path"].get<std::string>()), _tone);
    // The error line names the failing file by its full path.
    QCOMPARE(result.errLines(), QStringList() << QStringLiteral("virelta: %1: 미디어 파일이 아닙니다").arg(text));
}

QTEST_GUILESS_MAIN(TestCliProbe)
#include "tst_CliProbe.moc"
