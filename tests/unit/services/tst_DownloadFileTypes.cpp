/*
 * A table-driven test of DownloadFileTypes. Each row pairs a file name or path with the refusal
 * text expected for it, where an empty text means the name is allowed. The names test checks that
 * isAllowed and refusal agree, so a name must be allowed exactly when refusal returns nothing.
 */
#include "services/DownloadFileTypes.h"

#include <QtTest>

// Which names a download may deliver: the extension decides what the desktop does with a file.
class TestDownloadFileTypes : public QObject {
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        // The folder part of a path does not count; only the file name's extension is judged.
        QTest::newRow("video") << "/out/clip.mp4"
                               << "";
        // Extensions are matched regardless of letter case.
        QTest::newRow("capitals") << "CLIP.WebM"
                                  << "";
        QTest::newRow("audio") << "tone.opus"
                               << "";
        QTest::newRow("subtitles") << "clip.ko.vtt"
                                   << "";
        QTest::newRow("thumbnail") << "clip.webp"
                                   << "";
        QTest::newRow("desktop entry") << "/out/clip.desktop"
                                       << "허용되지 않는 파일 형식입니다: .desktop";
        // Only the last extension decides, so a media name ending in .exe is refused.
        QTest::newRow("media name, program extension") << "clip.mp4.exe"
                                                       << "허용되지 않는 파일 형식입니다: .exe";
        QTest::newRow("script") << "install.sh"
                                << "허용되지 않는 파일 형식입니다: .sh";
        // With no extension, the refusal text quotes the whole file name instead.
        QTest::newRow("no extension") << "/out/clip"
                                      << "허용되지 않는 파일 형식입니다: clip";
        // A name that starts with its only dot counts as having no extension, so the whole name
        // ".mp4" is quoted and refused.
        QTest::newRow("hidden, no extension") << ".mp4"
                                              << "허용되지 않는 파일 형식입니다: .mp4";
        // A trailing dot gives an empty extension, and the refusal again quotes the whole name.
        QTest::newRow("dot at the end") << "clip."
                                        << "허용되지 않는 파일 형식입니다: clip.";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QCOMPARE(DownloadFileTypes::isAllowed(name), refusal.isEmpty());
        QCOMPARE(DownloadFileTypes::refusal(name).value_or(QString()), refusal);
    }
};

QTEST_GUILESS_MAIN(TestDownloadFileTypes)
#include "tst_DownloadFileTypes.moc"
