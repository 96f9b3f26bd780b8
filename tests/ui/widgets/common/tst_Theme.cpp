/*
 * Tests Theme and Icons. Theme's apply switches the application palette and style sheet between
 * ThemeColors::light() and dark() and emits applied with whether the theme is dark. Widgets made
 * before a switch are checked to follow it. Other tests grab rendered buttons to check their fill
 * colours, call the static desktopPrefersDark on a palette, and render every named icon at the
 * theme's sizes and at scale factors. One Theme is created in initTestCase and shared by every
 * test, so each test's apply calls carry over to the next.
 */
#include "widgets/common/Banner.h"
#include "widgets/common/Chip.h"
#include "widgets/common/EmptyState.h"
#include "widgets/common/Icons.h"
#include "widgets/common/Theme.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QtTest>

// The application-wide look: switching the theme live, and the vendored icons.
class TestTheme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void switchingChangesTheApplicationPaletteLive();
    void actionButtonsWearTheirLook();
    void systemModeFollowsTheDesktopPalette_data();
    void systemModeFollowsTheDesktopPalette();
    void everyIconRendersTintedAtEachSize_data();
    void everyIconRendersTintedAtEachSize();
    void iconsAreSharpOnHighDensityScreens();
    void unknownIconIsNull();

private:
    Theme *_theme = nullptr;
};

void TestTheme::initTestCase()
{
    // Parented to the test object, so it lives for the whole run.
    _theme = new Theme(this);
}

void TestTheme::switchingChangesTheApplicationPaletteLive()
{
    QWidget window;
    auto *chip = new Chip(QStringLiteral("원본"), &window);
    window.show();
    // The spy sees all three applies below; the last reports false for light.
    QSignalSpy applied(_theme, &Theme::applied);

    _theme->apply(ThemeMode::light);
    QCOMPARE(qApp->palette().color(QPalette::Window), ThemeColors::light().window);
    QCOMPARE(chip->palette().color(QPalette::Base), ThemeColors::light().surface);
    QVERIFY(!ThemeColors::forPalette(chip->palette()).isDark);
    QVERIFY(qApp->styleSheet().contains(ThemeColors::light().accent.name()));

    _theme->apply(ThemeMode::dark);
    QVERIFY(_theme->isDark());
    QCOMPARE(qApp->palette().color(QPalette::Window), ThemeColors::dark().window);
    // A widget that already exists takes the new palette without being rebuilt.
    QCOMPARE(chip->palette().color(QPalette::Base), ThemeColors::dark().surface);
    QVERIFY(ThemeColors::forPalette(chip->palette()).isDark);
    QVERIFY(qApp->styleSheet().contains(ThemeColors::dark().accent.name()));
    QVERIFY(!qApp->styleSheet().contains(QLatin1Char('@')));

    _theme->apply(ThemeMode::light);
    // Back in light, the existing chip's Window colour follows as well.
    QCOMPARE(chip->palette().color(QPalette::Window), ThemeColors::light().window);
    QCOMPARE(applied.count(), 3);
    QCOMPARE(applied.last().first().toBool(), false);
}

void TestTheme::actionButtonsWearTheirLook()
{
    // The banner's action is error-filled and the empty state's accent-filled, in either theme.
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        _theme->apply(mode);
        // The colours are picked by isDark after apply, so they match the mode just applied.
        const ThemeColors &colours = _theme->isDark() ? ThemeColors::dark() : ThemeColors::light();
        Banner banner(QStringLiteral("필수 도구가 없습니다"), QStringLiteral("지금 설치"));
        EmptyState empty(QStringLiteral("upload_file"), QStringLiteral("파일 없음"), QStringLiteral("파일 추가"));
        banner.show();
        empty.show();
        const QImage action = banner.actionButton()->grab().toImage();
        // Sampled 6 px in from the left at half height, inside the button and away from its edge;
        // rgb() ignores alpha.
        QCOMPARE(action.pixelColor(6, action.height() / 2).rgb(), colours.error.rgb());
        const QImage add = empty.actionButton()->grab().toImage();
        QCOMPARE(add.pixelColor(6, add.height() / 2).rgb(), colours.accent.rgb());
        QSignalSpy triggered(&banner, &Banner::actionTriggered);
        banner.actionButton()->click();
        QCOMPARE(triggered.count(), 1);
    }
}

void TestTheme::systemModeFollowsTheDesktopPalette_data()
{
    QTest::addColumn<QColor>("desktopWindow");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << QColor(0xEFEFEF) << false;
    QTest::newRow("dark desktop") << QColor(0x2A2A2A) << true;
    // Mid grey 0x808080 is the boundary case and counts as light.
    QTest::newRow("mid grey counts as light") << QColor(0x808080) << false;
}

void TestTheme::systemModeFollowsTheDesktopPalette()
{
    QFETCH(QColor, desktopWindow);
    QFETCH(bool, dark);
    // A default palette with only Window changed.
    QPalette desktop;
    desktop.setColor(QPalette::Window, desktopWindow);
    QCOMPARE(Theme::desktopPrefersDark(desktop), dark);
}

void TestTheme::everyIconRendersTintedAtEachSize_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = Icons::names();
    // The sidebar's six and a few the screens rely on must be among them.
    for (const char *needed : {"sync", "content_cut", "cloud_download", "format_list_bulleted", "inventory_2", "settings",
                               "warning", "check_circle", "cancel", "upload_file"})
        QVERIFY2(names.contains(QString::fromLatin1(needed)), needed);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestTheme::everyIconRendersTintedAtEachSize()
{
    QFETCH(QString, name);
    const QColor tint(0x2F6FEB);
    for (int size : {ThemeMetrics::iconSmall, ThemeMetrics::iconSidebar, ThemeMetrics::iconLarge}) {
        const QPixmap pixmap = Icons::pixmap(name, size, tint, 1.0);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.size(), QSize(size, size));
        // The shape is painted, and in the tint (edges lose colour precision to their coverage).
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        int covered = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 0)
                    continue;
                ++covered;
                // Faint edge pixels count as covered but their colour is not checked.
                if (pixel.alpha() < 160)
                    continue;
                // The sum of channel differences: a pixel of 0x306FEB against the tint 0x2F6FEB
                // gives 1, and up to 6 is allowed.
                const int distance = qAbs(pixel.red() - tint.red()) + qAbs(pixel.green() - tint.green()) + qAbs(pixel.blue() - tint.blue());
                QVERIFY2(distance <= 6, qPrintable(QStringLiteral("%1 at %2 px: %3").arg(name).arg(size).arg(pixel.name())));
            }
        QVERIFY2(covered > 0, qPrintable(QStringLiteral("%1 at %2 px is empty").arg(name).arg(size)));
    }
}

void TestTheme::iconsAreSharpOnHighDensityScreens()
{
    const QPixmap pixmap = Icons::pixmap(QStringLiteral("folder"), 16, Qt::black, 2.0);
    // Scale 2.0 turns 16 logical pixels into a 32x32 bitmap that still reports 16x16 independent
    // of the device.
    QCOMPARE(pixmap.size(), QSize(32, 32));
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(16, 16));
    // A second request with another colour is a different picture, not the cached one.
    const QImage red = Icons::pixmap(QStringLiteral("folder"), 16, Qt::red, 2.0).toImage();
    QVERIFY(red != pixmap.toImage());
}

void TestTheme::unknownIconIsNull()
{
    QVERIFY(Icons::pixmap(QStringLiteral("no_such_icon"), 16, Qt::black).isNull());
    // A name that looks like a path is refused, as is an empty name.
    QVERIFY(Icons::pixmap(QStringLiteral("../icons/folder"), 16, Qt::black).isNull());
    QVERIFY(Icons::pixmap(QString(), 16, Qt::black).isNull());
}

QTEST_MAIN(TestTheme)
#include "tst_Theme.moc"
