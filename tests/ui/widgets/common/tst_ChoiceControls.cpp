/*
 * Exercises ChipGroup and SegmentedControl through simulated clicks and key presses, checking
 * which value ends up selected and which signals fire. Two helpers build fixtures. resolutions
 * makes an exclusive group of five chips whose label and value are the same string. formats makes
 * a four-segment control whose label is the upper-cased value. Each test owns a stack QWidget that
 * parents the control, so the control goes with the window when the test ends. Spies are usually
 * created after any setup selection, so they count only what the input or call under test emits.
 */
#include "widgets/common/Chip.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/SegmentedControl.h"

#include <QtTest>

// Chip groups and segmented rows: what the user's clicks and keys choose, and what they report.
class TestChoiceControls : public QObject {
    Q_OBJECT
private slots:
    void exclusiveGroupChoosesOneAndReportsIt();
    void exclusiveGroupCanShowNoChoice();
    void multipleGroupTogglesEachChip();
    void chipIsChosenWithTheKeyboard();
    void segmentIsChosenByClick();
    void keysMoveTheSegment_data();
    void keysMoveTheSegment();
    void segmentFromCodeIsNotReportedAsAChoice();
    void narrowSegmentsKeepTheirLabels_data();
    void narrowSegmentsKeepTheirLabels();
    void removingASegmentKeepsTheSelectedValue_data();
    void removingASegmentKeepsTheSelectedValue();

private:
    static ChipGroup *resolutions(QWidget *parent);
    static SegmentedControl *formats(QWidget *parent);
};

ChipGroup *TestChoiceControls::resolutions(QWidget *parent)
{
    auto *group = new ChipGroup(ChipGroup::Selection::exclusive, parent);
    // Label and value are the same string, so tests look chips up by the text they show; the
    // keyboard test expects chips() to keep this order, with 4K second.
    for (const char *name : {"원본", "4K", "1080p", "720p", "480p"})
        group->addChip(QString::fromUtf8(name), QString::fromUtf8(name));
    return group;
}

SegmentedControl *TestChoiceControls::formats(QWidget *parent)
{
    auto *control = new SegmentedControl(parent);
    for (const char *name : {"mp4", "mkv", "webm", "mov"})
        control->addSegment(QString::fromLatin1(name).toUpper(), QString::fromLatin1(name));
    return control;
}

void TestChoiceControls::exclusiveGroupChoosesOneAndReportsIt()
{
    QWidget window;
    ChipGroup *group = resolutions(&window);
    window.show();
    // Choosing 720p before the spy exists keeps this choice from code out of the count; the click
    // on 4K must then uncheck 720p because the group is exclusive.
    group->setCurrentValue(QStringLiteral("720p"));
    QSignalSpy chosen(group, &ChipGroup::valueChosen);

    QTest::mouseClick(group->chipFor(QStringLiteral("4K")), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().first().toString(), QStringLiteral("4K"));
    QCOMPARE(group->currentValue().toString(), QStringLiteral("4K"));
    // Exactly one value stays selected after the switch.
    QCOMPARE(group->selectedValues().size(), 1);
    QVERIFY(!group->chipFor(QStringLiteral("720p"))->isChecked());

    // Choosing the chip that is already chosen changes and reports nothing.
    QTest::mouseClick(group->chipFor(QStringLiteral("4K")), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QVERIFY(group->chipFor(QStringLiteral("4K"))->isChecked());
}

void TestChoiceControls::exclusiveGroupCanShowNoChoice()
{
    QWidget window;
    ChipGroup *group = resolutions(&window);
    QSignalSpy chosen(group, &ChipGroup::valueChosen);
    group->setCurrentValue(QStringLiteral("1080p"));
    // A value none of the chips stands for (a size no preset has) leaves every chip off.
    group->setCurrentValue(QStringLiteral("720x480"));
    // After a value no chip matches, the current value becomes an invalid QVariant instead of
    // keeping 1080p.
    QVERIFY(!group->currentValue().isValid());
    QVERIFY(group->selectedValues().isEmpty());
    // The spy was created before both calls, so zero shows that setCurrentValue never emits
    // valueChosen.
    QCOMPARE(chosen.count(), 0);
}

void TestChoiceControls::multipleGroupTogglesEachChip()
{
    QWidget window;
    // Declared after window, so it is destroyed first and leaves its parent before the window
    // could delete it.
    ChipGroup group(ChipGroup::Selection::multiple, &window);
    group.addChip(QStringLiteral("ko"), QStringLiteral("ko"));
    group.addChip(QStringLiteral("en"), QStringLiteral("en"));
    window.show();
    QSignalSpy changed(&group, &ChipGroup::selectionChanged);

    QTest::mouseClick(group.chipFor(QStringLiteral("ko")), Qt::LeftButton);
    QTest::mouseClick(group.chipFor(QStringLiteral("en")), Qt::LeftButton);
    // Here the chips' order and the click order are the same, ko then en.
    QCOMPARE(group.selectedValues(), QVariantList({QStringLiteral("ko"), QStringLiteral("en")}));
    QTest::mouseClick(group.chipFor(QStringLiteral("ko")), Qt::LeftButton);
    // Each of the three clicks toggles one chip and reports once: ko on, en on, ko off; the last
    // payload is the list that remains.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().first().toList(), QVariantList({QStringLiteral("en")}));
}

void TestChoiceControls::chipIsChosenWithTheKeyboard()
{
    QWidget window;
    ChipGroup *group = resolutions(&window);
    window.show();
    // Keyboard focus needs an active window; without waiting, Tab and Space could reach no focused
    // widget.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy chosen(group, &ChipGroup::valueChosen);
    Chip *first = group->chips().first();
    // Chips must take Tab focus, or Tab would skip them.
    QCOMPARE(first->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    first->setFocus(Qt::TabFocusReason);
    // Tab from the first chip must land on the second one, 4K.
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), group->chipFor(QStringLiteral("4K")));
    // Space on the focused chip chooses it as a click would, reporting valueChosen once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(group->currentValue().toString(), QStringLiteral("4K"));
}

void TestChoiceControls::segmentIsChosenByClick()
{
    QWidget window;
    SegmentedControl *control = formats(&window);
    // The control is sized to its hint, and the click position below assumes equal segment widths.
    control->resize(control->sizeHint());
    window.show();
    control->setCurrentIndex(0);
    QSignalSpy activated(control, &SegmentedControl::activated);

    const int segmentWidth = control->width() / control->count();
    // Integer maths picks the middle of the third slot: with a width of 400 and four segments,
    // segmentWidth is 100 and x is 250, inside index 2, webm.
    const QPoint webm(segmentWidth * 2 + segmentWidth / 2, control->height() / 2);
    QTest::mouseClick(control, Qt::LeftButton, {}, webm);
    QCOMPARE(control->currentIndex(), 2);
    QCOMPARE(activated.count(), 1);
    // activated carries the index first and the value second, so at(1) is the value.
    QCOMPARE(activated.last().at(1).toString(), QStringLiteral("webm"));
    // The chosen segment again: nothing.
    QTest::mouseClick(control, Qt::LeftButton, {}, webm);
    QCOMPARE(activated.count(), 1);
}

void TestChoiceControls::keysMoveTheSegment_data()
{
    // The arrows, Home and End move to a segment; Space or Enter chooses it, as for a button.
    QTest::addColumn<int>("start");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("reported");
    // Right alone only moves focus: current stays 1 and nothing is reported.
    QTest::newRow("right only moves") << 1 << QKeySequence(QStringLiteral("Right")) << 2 << 1 << false;
    QTest::newRow("right, space") << 1 << QKeySequence(QStringLiteral("Right, Space")) << 2 << 2 << true;
    QTest::newRow("left, return") << 1 << QKeySequence(QStringLiteral("Left, Return")) << 0 << 0 << true;
    QTest::newRow("down is right, keypad enter") << 0 << QKeySequence(QStringLiteral("Down, Enter")) << 1 << 1 << true;
    QTest::newRow("two steps, then space") << 0 << QKeySequence(QStringLiteral("Right, Right, Space")) << 2 << 2 << true;
    QTest::newRow("end, return") << 0 << QKeySequence(QStringLiteral("End, Return")) << 3 << 3 << true;
    QTest::newRow("home, space") << 3 << QKeySequence(QStringLiteral("Home, Space")) << 0 << 0 << true;
    // Right at the last segment does not wrap; Space then lands on the segment already current,
    // which reports nothing.
    QTest::newRow("right at the end stays") << 3 << QKeySequence(QStringLiteral("Right, Space")) << 3 << 3 << false;
    QTest::newRow("left at the start stays") << 0 << QKeySequence(QStringLiteral("Left, Return")) << 0 << 0 << false;
    // With nothing selected, focus starts on segment 0, as checked after setFocus.
    QTest::newRow("no selection: the keys start on the first") << -1 << QKeySequence(QStringLiteral("Space")) << 0 << 0 << true;
    QTest::newRow("no selection: right goes to the second") << -1 << QKeySequence(QStringLiteral("Right, Return")) << 1 << 1 << true;
    // The control leaves Ctrl+Return alone, so focus has moved to 1 but the current index stays 0.
    QTest::newRow("ctrl+return is the window's") << 0 << QKeySequence(QStringLiteral("Right, Ctrl+Return")) << 1 << 0 << false;
}

void TestChoiceControls::keysMoveTheSegment()
{
    QFETCH(int, start);
    QFETCH(QKeySequence, keys);
    QFETCH(int, focused);
    QFETCH(int, expected);
    QFETCH(bool, reported);
    QWidget window;
    SegmentedControl *control = formats(&window);
    // The start index is set before the spy exists, so it is never counted, and focus begins from
    // it.
    control->setCurrentIndex(start);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(control->focusedIndex(), start < 0 ? 0 : start);
    QSignalSpy activated(control, &SegmentedControl::activated);
    // A QKeySequence holds up to four key combinations; each is sent as its own key click with its
    // modifiers, so "Right, Space" is two presses.
    for (int i = 0; i < keys.count(); ++i)
        QTest::keyClick(control, keys[i].key(), keys[i].keyboardModifiers());
    QCOMPARE(control->focusedIndex(), focused);
    QCOMPARE(control->currentIndex(), expected);
    QCOMPARE(activated.count(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(activated.last().at(1), control->segmentValue(expected));
    // Moved but not chosen, the reader hears where the keys are.
    QCOMPARE(control->accessibleDescription().contains(control->segmentText(focused)), true);
}

void TestChoiceControls::narrowSegmentsKeepTheirLabels_data()
{
    // less is the number of pixels taken off the minimum width, with -1 meaning the size hint;
    // equal says whether the first and last segments match in width; whole says whether the long
    // third label is shown uncut.
    QTest::addColumn<int>("less");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("whole");
    // How much less than the least width the control gets (-1: as much as it wishes).
    QTest::newRow("room for equal segments") << -1 << true << true;
    // Exactly the minimum width: segments are sized to their labels, unequal, yet every label is
    // whole.
    QTest::newRow("the least width") << 0 << false << true;
    // 60 px under the minimum: the third label is cut.
    QTest::newRow("less than the least") << 60 << false << false;
}

// A long label (a translation) among short ones: given less room than equal segments need, the
// segments take the width of their labels; only below that is a label cut, and shown whole in its
// tool tip. A click still chooses the segment under it.
void TestChoiceControls::narrowSegmentsKeepTheirLabels()
{
    QFETCH(int, less);
    QFETCH(bool, equal);
    QFETCH(bool, whole);
    QWidget window;
    auto *control = new SegmentedControl(&window);
    for (const char *name : {"CRF", "Bit rate", "Target size (two passes)"})
        control->addSegment(QString::fromLatin1(name));
    control->setCurrentIndex(0);
    // Without this gap between minimum and hint, the first two rows would test the same layout.
    QVERIFY(control->minimumSizeHint().width() < control->sizeHint().width());
    // For less = 60 the width is the minimum hint minus 60; the height always stays at the size
    // hint's.
    control->resize(less < 0 ? control->sizeHint().width() : control->minimumSizeHint().width() - less, control->sizeHint().height());
    window.show();

    const qreal first = control->segmentRect(0).width();
    const qreal last = control->segmentRect(2).width();
    // Widths within 1 px count as equal, which absorbs rounding in the qreal rectangles.
    QCOMPARE(qAbs(first - last) < 1, equal);
    QVERIFY(first > 0);
    // Even when squeezed, the last segment must end inside the control.
    QCOMPARE(control->segmentRect(2).right() <= control->width(), true);
    for (int i = 0; i < control->count(); ++i)
        QCOMPARE(control->displayedText(i) == control->segmentText(i), i < 2 || whole);
    QSignalSpy activated(control, &SegmentedControl::activated);
    // Clicks go to the centre of each segment's own rectangle, so they follow the real, unequal
    // layout. Index 2 and then 1 both differ from the current 0 and from each other, so each click
    // reports once, two in all.
    for (const int i : {2, 1}) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(i).center().toPoint());
        QCOMPARE(control->currentIndex(), i);
    }
    QCOMPARE(activated.count(), 2);
}

void TestChoiceControls::segmentFromCodeIsNotReportedAsAChoice()
{
    QWidget window;
    SegmentedControl *control = formats(&window);
    QSignalSpy activated(control, &SegmentedControl::activated);
    QSignalSpy changed(control, &SegmentedControl::currentIndexChanged);
    control->setCurrentValue(QStringLiteral("mov"));
    QCOMPARE(control->currentIndex(), 3);
    // An unknown value clears the selection: the index becomes -1 and the value invalid.
    control->setCurrentValue(QStringLiteral("mp3"));
    QCOMPARE(control->currentIndex(), -1);
    QVERIFY(!control->currentValue().isValid());
    // Both changes from code emit currentIndexChanged; activated, the user's signal, stays silent.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(activated.count(), 0);
}

void TestChoiceControls::removingASegmentKeepsTheSelectedValue_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QVariant>("value");
    // Removing index 0 shifts webm from 2 to 1, but the selected value stays webm.
    QTest::newRow("before the selected") << 2 << 0 << QVariant(QStringLiteral("webm"));
    QTest::newRow("after the selected") << 1 << 3 << QVariant(QStringLiteral("mkv"));
    // Removing the selected segment leaves no selection and an invalid value.
    QTest::newRow("the selected itself") << 3 << 3 << QVariant();
    // Index 4 is past the last segment (0 to 3); the selection must stay mkv.
    QTest::newRow("out of range") << 1 << 4 << QVariant(QStringLiteral("mkv"));
}

void TestChoiceControls::removingASegmentKeepsTheSelectedValue()
{
    QFETCH(int, selected);
    QFETCH(int, removed);
    QFETCH(QVariant, value);
    QWidget window;
    SegmentedControl *control = formats(&window);
    control->setCurrentIndex(selected);
    QSignalSpy activated(control, &SegmentedControl::activated);
    control->removeSegment(removed);
    QCOMPARE(control->currentValue(), value);
    // A valid value must go with a non-negative index, and an invalid one with none.
    QCOMPARE(control->currentIndex() >= 0, value.isValid());
    QCOMPARE(activated.count(), 0);
}

QTEST_MAIN(TestChoiceControls)
#include "tst_ChoiceControls.moc"
