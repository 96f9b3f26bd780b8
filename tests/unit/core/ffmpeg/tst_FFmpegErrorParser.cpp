#include "core/ffmpeg/FFmpegErrorParser.h"
#include "core/ffmpeg/FFmpegException.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

namespace {

// Reads a captured file from the ffmpeg/errors fixture folder as UTF-8; qFatal ends the whole run
// if the file cannot be opened, so a missing file is never compared as empty text.
QString recorded(const QString &name)
{
    QFile file(TestSupport::fixture(QStringLiteral("ffmpeg/errors/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestFFmpegErrorParser : public QObject {
    Q_OBJECT
private slots:
    void classifies_data();
    void classifies();
    void recordedRuns_data();
    void recordedRuns();
    void exceptionForms();
};

void TestFFmpegErrorParser::classifies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // "<none>" for none
    const QString none = QStringLiteral("<none>");

    QTest::newRow("encoder name with its quotes") << "Stream mapping:\nUnknown encoder 'libfoo'\n" << "Unknown encoder 'libfoo'";
    // With no known phrase present, the last line holding a failure word is taken, and the frame
    // line and the odd line are passed over.
    QTest::newRow("fallback: last failure line") << "frame=  10 fps=0.0\nsomething odd\nConversion failed!\n"
                                                 << "Conversion failed!";
    // Permission denied wins although the encoder line comes first, because the patterns are tried
    // in a fixed order, not by their position in the text.
    QTest::newRow("table order beats text order")
        << "Error while opening encoder\nout.mp4: Permission denied\n" << "Permission denied";
    // Matching ignores case, but the text is returned as written, without the path before the
    // colon.
    QTest::newRow("case ignored, text kept") << "/x/in.mp4: no such FILE or directory" << "no such FILE or directory";
    QTest::newRow("empty") << "" << none;
    QTest::newRow("blank lines only") << "\n  \n\t\n" << none;
    QTest::newRow("nothing error-like") << "frame=1\nvideo:94kB audio:42kB\n" << none;
    // Only the phrase is returned, without the leading "Output file #0".
    QTest::newRow("stream-less output: the shorter phrase wins")
        << "Output file #0 does not contain any stream" << "does not contain any stream";
    // The part after "not found" is dropped here, and the trailing period is dropped in the option
    // row.
    QTest::newRow("encoder not found") << "Encoder libvvc not found for output stream #0:0\n"
                                       << "Encoder libvvc not found";
    QTest::newRow("decoder") << "Unknown decoder 'xyz'\n" << "Unknown decoder 'xyz'";
    QTest::newRow("option") << "Option foo not found.\n" << "Option foo not found";
    QTest::newRow("disk full") << "av_interleaved_write_frame(): No space left on device\n" << "No space left on device";
    QTest::newRow("read-only") << "out.mp4: Read-only file system\n" << "Read-only file system";
    QTest::newRow("hardware init") << "[h264_amf] Failed to initialise AMF encoder\n" << "Failed to initialise AMF encoder";
    QTest::newRow("library") << "Cannot load nvcuda library\n" << "Cannot load nvcuda library";
    // A pattern does not reach across a line break, so words split over two lines match nothing.
    QTest::newRow("dot stays on its line") << "Cannot load\nthe library\n" << none;
    // A generic Error line is returned from Error to the end of its line, leaving the following
    // line out.
    QTest::newRow("generic error rest of line") << "x\nError opening output files: Invalid argument\nmore\n"
                                                << "Error opening output files: Invalid argument";
    QTest::newRow("fallback invalid") << "a\nInvalid argument\nb\n" << "Invalid argument";
    // Both lines carry a failure word, so the later one is returned and the trailing blank line is
    // ignored.
    QTest::newRow("fallback takes the last one") << "first error\nsecond failed\n   \n" << "second failed";
}

void TestFFmpegErrorParser::classifies()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FFmpegErrorParser::parseError(text).value_or(QStringLiteral("<none>")), expected);
}

// Standard error of real failed runs of this machine's ffmpeg.
void TestFFmpegErrorParser::recordedRuns_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unknown encoder") << "unknown_encoder.stderr" << "Unknown encoder 'libfoo'";
    QTest::newRow("missing input") << "missing_input.stderr" << "No such file or directory";
    QTest::newRow("not media") << "invalid_data.stderr" << "Invalid data found when processing input";
    QTest::newRow("no streams") << "no_streams.stderr" << "does not contain any stream";
    QTest::newRow("unrecognized option") << "unrecognized_option.stderr" << "Unrecognized option 'foo'";
    // The nvenc fixture yields its whole error line, including the text after the double dash.
    QTest::newRow("nvenc without a GPU") << "nvenc.stderr"
                                         << "Error initializing output stream 0:0 -- Error while opening encoder for "
                                            "output stream #0:0 - maybe incorrect parameters such as bit_rate, rate, "
                                            "width or height";
    QTest::newRow("vaapi without a device") << "vaapi.stderr" << "Error reinitializing filters!";
}

void TestFFmpegErrorParser::recordedRuns()
{
    QFETCH(QString, fixture);
    QFETCH(QString, expected);
    QCOMPARE(FFmpegErrorParser::parseError(recorded(fixture)).value_or(QStringLiteral("<none>")), expected);
}

// toString gives "FFmpegException: " plus the message, with the details on a second line when they
// are given. what() returns the same text, the error code is empty when only a message is passed,
// and the free toString names the enumerator after "FFmpegErrorCode.".
void TestFFmpegErrorParser::exceptionForms()
{
    const FFmpegException missing(QStringLiteral("Input file not found"), FFmpegErrorCode::inputNotFound,
                                  QStringLiteral("/a/b.mp4"));
    QCOMPARE(missing.toString(), QStringLiteral("FFmpegException: Input file not found\n/a/b.mp4"));
    QCOMPARE(missing.errorCode(), FFmpegErrorCode::inputNotFound);
    QCOMPARE(missing.details(), QStringLiteral("/a/b.mp4"));
    const FFmpegException notFound(QStringLiteral("FFmpeg not found"), FFmpegErrorCode::binaryNotFound);
    QCOMPARE(notFound.toString(), QStringLiteral("FFmpegException: FFmpeg not found"));
    QCOMPARE(QString::fromUtf8(notFound.what()), QStringLiteral("FFmpegException: FFmpeg not found"));
    QCOMPARE(FFmpegException(QStringLiteral("Failed to get FFmpeg version")).errorCode(), std::nullopt);
    QCOMPARE(toString(FFmpegErrorCode::binaryNotFound), QStringLiteral("FFmpegErrorCode.binaryNotFound"));
}

QTEST_GUILESS_MAIN(TestFFmpegErrorParser)
#include "tst_FFmpegErrorParser.moc"
