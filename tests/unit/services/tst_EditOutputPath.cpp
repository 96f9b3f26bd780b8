/*
 * A table-driven test of EditOutputPath::generate, which builds an edited file's path from the
 * input path, a suffix, a number and an optional default folder. Every expected output has the
 * form folder/base_suffix_number.ext, with 1700000000123 as the number. The extension is split off
 * at the last dot of the file name only. The folder falls back to the input's own folder when the
 * default is missing or empty.
 */
#include "services/EditOutputPath.h"

#include <QtTest>

class TestEditOutputPath : public QObject {
    Q_OBJECT
private slots:
    void generate_data();
    void generate();
};

void TestEditOutputPath::generate_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("output");
    // The user's default output folder; none: beside the input.
    QTest::addColumn<std::optional<QString>>("folder");

    QTest::newRow("beside the input") << "/v/clip.mov" << "trimmed" << "/v/clip_trimmed_1700000000123.mov" << std::optional<QString>();
    // Only the last dot starts the extension; earlier dots stay in the base name.
    QTest::newRow("last dot only") << "/v/a.b.c.mp4" << "speed" << "/v/a.b.c_speed_1700000000123.mp4" << std::optional<QString>();
    // A dot in a folder name is not taken as an extension, and a name with no dot gets nothing
    // after the number.
    QTest::newRow("dot in a folder, none in the name") << "/movies/a.b/clip" << "trimmed" << "/movies/a.b/clip_trimmed_1700000000123" << std::optional<QString>();
    // An input with no folder part is placed under "./".
    QTest::newRow("no folder") << "clip.mp4" << "rotated" << "./clip_rotated_1700000000123.mp4" << std::optional<QString>();
    // A backslash folder is kept as written but joined to the new name with a forward slash.
    QTest::newRow("backslashes") << "C:\\v\\clip.avi" << "flipped" << "C:\\v/clip_flipped_1700000000123.avi" << std::optional<QString>();
    QTest::newRow("default folder") << "/v/clip.mov" << "trimmed" << "/out/clip_trimmed_1700000000123.mov"
                                    << std::optional<QString>("/out");
    // A trailing slash on the default folder is not doubled.
    QTest::newRow("default folder with a slash") << "clip.mp4" << "speed" << "/out/clip_speed_1700000000123.mp4"
                                                 << std::optional<QString>("/out/");
    // An empty default folder behaves like none, and the file goes beside the input.
    QTest::newRow("empty default folder") << "/v/clip.mov" << "merged" << "/v/clip_merged_1700000000123.mov"
                                          << std::optional<QString>("");
    // A relative input folder is kept relative, with no "./" prefix.
    QTest::newRow("relative folder") << "in/clip.mkv" << "resized" << "in/clip_resized_1700000000123.mkv" << std::optional<QString>();
}

void TestEditOutputPath::generate()
{
    QFETCH(QString, input);
    QFETCH(QString, suffix);
    QFETCH(QString, output);
    QFETCH(std::optional<QString>, folder);
    QCOMPARE(EditOutputPath::generate(input, suffix, 1700000000123, folder), output);
}

QTEST_GUILESS_MAIN(TestEditOutputPath)
#include "tst_EditOutputPath.moc"
