/*
 * Tests ElidedLabel's static elide function and a shown label's text and tool tip. The first test
 * measures results with the application font's metrics, so the widths that force a cut depend on
 * that font, not on fixed glyph sizes. The second resizes a label and sets new texts, reading the
 * tool tip through TestSupport::shownToolTip.
 */
#include "support/TestSupport.h"
#include "widgets/common/ElidedLabel.h"

#include <QtTest>

// File names cut in the middle: the extension survives, the whole name is in the tool tip.
class TestElidedLabel : public QObject {
    Q_OBJECT
private slots:
    void cutsInTheMiddleKeepingTheExtension_data();
    void cutsInTheMiddleKeepingTheExtension();
    void showsTheWholeNameAsToolTip();
};

void TestElidedLabel::cutsInTheMiddleKeepingTheExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expectedEnd");
    const QString longName = QStringLiteral("2024 여름 휴가 브이로그 - 제주도 해변에서 보낸 마지막 날 (최종 편집본).mp4");
    QTest::newRow("fits: untouched") << QStringLiteral("clip.mp4") << 400 << QStringLiteral("clip.mp4");
    QTest::newRow("Korean name, wide") << longName << 220 << QStringLiteral(".mp4");
    // The same long name at a far narrower width must still end in the extension.
    QTest::newRow("Korean name, narrow") << longName << 70 << QStringLiteral(".mp4");
    QTest::newRow("latin name") << QStringLiteral("interview_camera_B_take_07_graded_final_v3.mov") << 90 << QStringLiteral(".mov");
    // Only the last dot starts the extension, so the end kept is .mkv, not anything after an
    // earlier dot.
    QTest::newRow("dots inside the name") << QStringLiteral("Show.S01E05.1080p.WEB-DL.x264.mkv") << 80 << QStringLiteral(".mkv");
    // With no extension expectedEnd is empty, so endsWith always passes; only the ellipsis and the
    // first character are checked.
    QTest::newRow("no extension") << QStringLiteral("a_very_long_name_without_any_extension_at_all") << 90 << QString();
}

void TestElidedLabel::cutsInTheMiddleKeepingTheExtension()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(QString, expectedEnd);
    const QFontMetrics metrics(QApplication::font());
    const QString shown = ElidedLabel::elide(name, metrics, width);
    // At any width the shown text must never be wider than the width; on failure the message
    // prints what was shown.
    QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
    if (metrics.horizontalAdvance(name) <= width) {
        QCOMPARE(shown, name);
        return;
    }
    // U+2026, the horizontal ellipsis, marks where text was cut.
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY2(shown.endsWith(expectedEnd), qPrintable(shown));
    // The cut is in the middle: the name's beginning is kept too.
    QVERIFY2(shown.front() == name.front(), qPrintable(shown));
}

void TestElidedLabel::showsTheWholeNameAsToolTip()
{
    const QString name = QStringLiteral("interview_camera_B_take_07_graded_final_v3.mov");
    ElidedLabel label(name);
    // At 100 px the name no longer fits, which the next checks rely on.
    label.resize(100, label.sizeHint().height());
    label.show();
    QCOMPARE(TestSupport::shownToolTip(label.toolTip()), name);
    QVERIFY(label.displayedText() != name);
    QVERIFY(label.displayedText().endsWith(QStringLiteral(".mov")));
    // At its size hint the whole name fits, so no cut is made.
    label.resize(label.sizeHint());
    QCOMPARE(label.displayedText(), name);
    label.setText(QStringLiteral("short.mp3"));
    QCOMPARE(TestSupport::shownToolTip(label.toolTip()), QStringLiteral("short.mp3"));
    // A name is shown as written, never read as markup.
    for (const QString &marked : {QStringLiteral("<b>bold</b> <img src=\"/nonexistent/a.png\">.mp4"),
                                  QStringLiteral("Tom & Jerry &lt;1&gt;.mkv"), QStringLiteral("two\nlines.mp3")}) {
        label.setText(marked);
        QCOMPARE(TestSupport::shownToolTip(label.toolTip()), marked);
    }
}

QTEST_MAIN(TestElidedLabel)
#include "tst_ElidedLabel.moc"
