/*
 * Unit tests for the tool source catalog. They check that ToolSource::fromJson rejects malformed
 * entries with exact messages and fills defaults for valid ones, and that digestInList picks the
 * digest for a named file out of a checksum list. They also check the per-platform JSON files
 * embedded as resources. The catalog is tested by writing user files into a TestHome and calling
 * ToolSourceCatalog::sourceFor, first with the config-home file and then with the file named by
 * the override variable.
 */
#include "support/TestHome.h"
#include "support/TestSupport.h"
#include "core/VireltaException.h"
#include "services/ToolSourceCatalog.h"

#include <QFile>
#include <QtTest>

using nlohmann::json;

// Each data-driven slot is paired with a _data slot of the same name, which QtTest runs first to
// supply the rows fetched with QFETCH.
class TestToolSourceCatalog : public QObject {
    Q_OBJECT
private slots:
    void rejectsInvalidEntries_data();
    void rejectsInvalidEntries();
    void readsEntries();
    void findsTheDigestInAChecksumList_data();
    void findsTheDigestInAChecksumList();
    void shippedFilesAreValid_data();
    void shippedFilesAreValid();
    void userFileOverridesToolByTool();
    void unreadableUserFileIsAnError_data();
    void unreadableUserFileIsAnError();
};

namespace {

// Runs the call and returns the text of any VireltaException it throws. Other exception types are
// not caught and fail the test.
QString messageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const VireltaException &e) {
        return e.toString();
    }
    // A call that does not throw yields this sentinel, so QCOMPARE prints a readable mismatch
    // instead of passing silently.
    return QStringLiteral("(no exception)");
}

// Lower-case 64-digit hex value, reused as a valid digest and as the expected normalised form of
// upper-case input.
const char *kDigest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

} // namespace

void TestToolSourceCatalog::rejectsInvalidEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("fault");

    QTest::newRow("not an object") << R"("https://x.test/ffmpeg")" << "the entry must be a JSON object";
    QTest::newRow("no url") << R"({"archive": "zip"})" << "\"url\" must be an http or https address";
    QTest::newRow("url not a string") << R"({"url": 5, "archive": "zip"})" << "\"url\" must be a string";
    QTest::newRow("ftp url") << R"({"url": "ftp://x.test/f.zip", "archive": "zip"})"
                             << "\"url\" must be an http or https address";
    // A URL beginning with "-" is refused even though it is a string, as are members beginning
    // with "-" below.
    QTest::newRow("url reading as an option") << R"({"url": "-o/etc/passwd", "archive": "zip"})"
                                              << "\"url\" must be an http or https address";
    QTest::newRow("unknown archive") << R"({"url": "https://x.test/f.7z", "archive": "7z"})"
                                     << "\"archive\" must be \"zip\", \"tar.xz\" or \"binary\"";
    // The member must stay relative, must not escape the archive and must end in the tool's own
    // name, so "bin/ffprobe" fails for ffmpeg.
    QTest::newRow("member climbing out") << R"({"url": "https://x.test/f.zip", "archive": "zip", "member": "../ffmpeg"})"
                                         << "\"member\" must be a relative path inside the archive ending in \"ffmpeg\"";
    QTest::newRow("member of another name") << R"({"url": "https://x.test/f.zip", "archive": "zip", "member": "bin/ffprobe"})"
                                            << "\"member\" must be a relative path inside the archive ending in \"ffmpeg\"";
    QTest::newRow("member reading as an option") << R"({"url": "https://x.test/f.zip", "archive": "zip", "member": "-ffmpeg"})"
                                                 << "\"member\" must be a relative path inside the archive ending in \"ffmpeg\"";
    QTest::newRow("absolute member") << R"({"url": "https://x.test/f.zip", "archive": "zip", "member": "/bin/ffmpeg"})"
                                     << "\"member\" must be a relative path inside the archive ending in \"ffmpeg\"";
    QTest::newRow("short digest") << R"({"url": "https://x.test/f.zip", "archive": "zip", "sha256": "abc"})"
                                  << "\"sha256\" must be 64 hexadecimal digits";
    // "$" alone also matched before a final line break, keeping a digest no download could match.
    QTest::newRow("digest followed by a line break")
        << QString(R"({"url": "https://x.test/f.zip", "archive": "zip", "sha256": "%1\n"})").arg(kDigest)
        << "\"sha256\" must be 64 hexadecimal digits";
    QTest::newRow("checksum list not on the web")
        << R"({"url": "https://x.test/f.zip", "archive": "zip", "checksums_url": "file:///tmp/sums"})"
        << "\"checksums_url\" must be an http or https address";
}

void TestToolSourceCatalog::rejectsInvalidEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, fault);
    // Every row is valid JSON, so any exception comes from fromJson and not from parsing.
    const json parsed = json::parse(entry.toStdString());
    // The expected text is the fixed prefix naming the tool, followed by the row's fault.
    QCOMPARE(messageOf([&] { ToolSource::fromJson(QStringLiteral("ffmpeg"), parsed); }),
             QStringLiteral("Exception: Invalid tool source for ffmpeg: ") + fault);
}

void TestToolSourceCatalog::findsTheDigestInAChecksumList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("digest"); // empty: none

    const QString digest = QString::fromLatin1(kDigest);
    // Replacing every '0' with 'f' gives a different valid 64-digit digest, used for a competing
    // line in the list.
    const QString other = QString(digest).replace(QLatin1Char('0'), QLatin1Char('f'));
    QTest::newRow("text mode") << other + "  other.zip\n" + digest + "  f.zip\n" << digest;
    // Upper-case digits, the "*" binary-mode marker and a CRLF ending must all be accepted and
    // yield the digest as written in the column.
    QTest::newRow("binary mode, upper case, CRLF") << digest.toUpper() + " *f.zip\r\n" << digest;
    QTest::newRow("name under ./") << digest + "  ./f.zip\n" << digest;
    QTest::newRow("another file only") << digest + "  other.zip\n"
                                       << "";
    QTest::newRow("63 digits") << digest.left(63) + "  f.zip\n"
                               << "";
    QTest::newRow("not hexadecimal") << QString(digest).replace(0, 1, QLatin1Char('g')) + "  f.zip\n"
                                     << "";
    // Sixty-four copies of a non-ASCII character must not pass as hex digits.
    QTest::newRow("digits of another script") << QString(64, QChar(0x0663)) + "  f.zip\n"
                                              << "";
    // A file published for one download holds its digest alone; it was refused for having no name.
    QTest::newRow("one bare digest") << digest << digest;
    QTest::newRow("one bare digest and a line break") << digest + "\n" << digest;
    // A bare digest counts only when it is the list's sole entry. Mixed with named lines it
    // matches nothing.
    QTest::newRow("a bare digest among named ones") << other + "  other.zip\n" + digest + "\n"
                                                    << "";
}

void TestToolSourceCatalog::findsTheDigestInAChecksumList()
{
    QFETCH(QString, list);
    QFETCH(QString, digest);
    // An empty digest column stands for std::nullopt, meaning no line matched "f.zip".
    QCOMPARE(ToolSource::digestInList(list, QStringLiteral("f.zip")),
             digest.isEmpty() ? std::nullopt : std::optional(digest));
}

void TestToolSourceCatalog::readsEntries()
{
    const ToolSource pinned = ToolSource::fromJson(
        QStringLiteral("ffprobe"),
        json::parse(R"({"url": "https://x.test/dl/ffprobe-6.0.zip", "archive": "zip",
                        "sha256": "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"})"));
    QCOMPARE(pinned.archive, ToolSource::Archive::zip);
    // With no "member" key, the member defaults to the tool name.
    QCOMPARE(pinned.member, QStringLiteral("ffprobe"));
    // The upper-case sha256 in the entry is expected back in lower case, equal to kDigest.
    QCOMPARE(pinned.sha256, std::optional<QString>(QString::fromLatin1(kDigest)));
    // The download file name is the tool name plus the archive's extension, so zip gives
    // "ffprobe.zip" and tar.xz gives "ffmpeg.tar.xz".
    QCOMPARE(pinned.downloadFileName(), QStringLiteral("ffprobe.zip"));
    QVERIFY(pinned.isVerifiable());

    const ToolSource listed = ToolSource::fromJson(
        QStringLiteral("yt-dlp"), json::parse(R"({"url": "https://x.test/latest/yt-dlp_linux", "archive": "binary",
                                                  "checksums_url": "https://x.test/latest/SHA2-256SUMS"})"));
    // The checksum asset is the last path segment of the url, "yt-dlp_linux", which is the name
    // looked up in the list.
    QCOMPARE(listed.checksumsAsset, QStringLiteral("yt-dlp_linux"));
    // A binary download gets the ".download" suffix instead of an archive extension.
    QCOMPARE(listed.downloadFileName(), QStringLiteral("yt-dlp.download"));
    QVERIFY(listed.isVerifiable());

    const ToolSource unchecked = ToolSource::fromJson(
        QStringLiteral("ffmpeg"), json::parse(R"({"url": "https://x.test/a.tar.xz", "archive": "tar.xz",
                                                  "member": "a/bin/ffmpeg"})"));
    QCOMPARE(unchecked.downloadFileName(), QStringLiteral("ffmpeg.tar.xz"));
    QCOMPARE(unchecked.member, QStringLiteral("a/bin/ffmpeg"));
    // With neither sha256 nor checksums_url, the source cannot be verified.
    QVERIFY(!unchecked.isVerifiable());
}

void TestToolSourceCatalog::shippedFilesAreValid_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("ytDlpAsset");
    QTest::addColumn<bool>("ffmpegVerifiable");
    QTest::newRow("linux") << "linux" << "yt-dlp_linux" << true;
    QTest::newRow("linux-arm64") << "linux-arm64" << "yt-dlp_linux_aarch64" << true;
    // No digest of the macOS ffmpeg archives is published beside them: refused until one is configured.
    QTest::newRow("macos") << "macos" << "yt-dlp_macos" << false;
}

void TestToolSourceCatalog::shippedFilesAreValid()
{
    QFETCH(QString, platform);
    QFETCH(QString, ytDlpAsset);
    QFETCH(bool, ffmpegVerifiable);
    // The shipped files are read from Qt resources at ":/tool-sources/<platform>.json".
    QFile file(QStringLiteral(":/tool-sources/%1.json").arg(platform));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const json document = json::parse(file.readAll().toStdString());

    // json::at throws if a platform file lacks the tool key, which also fails the test.
    const ToolSource ytDlp = ToolSource::fromJson(QStringLiteral("yt-dlp"), document.at("yt-dlp"));
    QCOMPARE(ytDlp.archive, ToolSource::Archive::binary);
    QCOMPARE(ytDlp.checksumsAsset, ytDlpAsset);
    QVERIFY(ytDlp.checksumsUrl && ytDlp.checksumsUrl->endsWith(QLatin1String("/SHA2-256SUMS")));
    // Both ffmpeg and ffprobe on a platform must share the same verifiability expected by the row.
    for (const char *tool : {"ffmpeg", "ffprobe"}) {
        const ToolSource source = ToolSource::fromJson(QString::fromLatin1(tool), document.at(tool));
        QCOMPARE(source.isVerifiable(), ffmpegVerifiable);
    }
}

void TestToolSourceCatalog::userFileOverridesToolByTool()
{
    TestHome home;
    // The user file lives under the config home, in the VireltaPro directory.
    const QString configFile = home.configHome() + QStringLiteral("/VireltaPro/tool-sources.json");
    TestSupport::writeFile(configFile, R"({"ffmpeg": {"url": "http://127.0.0.1:9/config.zip", "archive": "zip"}})");
    // An http address from the user file is accepted, since fromJson allows http as well as https.
    QCOMPARE(ToolSourceCatalog::sourceFor(QStringLiteral("ffmpeg")).url, QStringLiteral("http://127.0.0.1:9/config.zip"));
    // Tools the user's file does not name keep the shipped source.
    QVERIFY(ToolSourceCatalog::sourceFor(QStringLiteral("yt-dlp")).url.startsWith(QLatin1String("https://")));

    const QString chosenFile = home.path() + QStringLiteral("/chosen.json");
    TestSupport::writeFile(chosenFile, R"({"ffmpeg": {"url": "http://127.0.0.1:9/chosen.zip", "archive": "zip"}})");
    // Set after the config-home file was read, so the override file wins over the config-home file
    // in the next lookup.
    home.setEnv(ToolSourceCatalog::kOverrideVariable, chosenFile);
    QCOMPARE(ToolSourceCatalog::sourceFor(QStringLiteral("ffmpeg")).url, QStringLiteral("http://127.0.0.1:9/chosen.zip"));
}

void TestToolSourceCatalog::unreadableUserFileIsAnError_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // A null QByteArray marks the row where no file is written, so the override names a path that
    // does not exist.
    QTest::newRow("missing") << QByteArray() << "Exception: Cannot read tool sources file %1: No such file or directory";
    QTest::newRow("not JSON") << QByteArray("{ffmpeg") << "Exception: Tool sources file %1 is not a JSON object";
    // Valid JSON that is not an object gets the same message as unparsable text.
    QTest::newRow("a list") << QByteArray("[]") << "Exception: Tool sources file %1 is not a JSON object";
}

void TestToolSourceCatalog::unreadableUserFileIsAnError()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TestHome home;
    const QString file = home.path() + QStringLiteral("/sources.json");
    // QByteArray() is null while the other rows' contents are not, so only the "missing" row skips
    // the write.
    if (!content.isNull())
        TestSupport::writeFile(file, content);
    home.setEnv(ToolSourceCatalog::kOverrideVariable, file);
    // The %1 in the expected message is replaced with the override file's path.
    QCOMPARE(messageOf([] { ToolSourceCatalog::sourceFor(QStringLiteral("ffmpeg")); }), message.arg(file));
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestToolSourceCatalog)
#include "tst_ToolSourceCatalog.moc"
