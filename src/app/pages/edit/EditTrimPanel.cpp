/*
 * Builds the trim panel and mirrors the EditProvider's trim start, end and mode. The time inputs
 * and the mode control write to the provider as they change. refresh() reads everything back,
 * including the provider's range note and the key frame that the start resolves to. It shows a key
 * frame note only for a lossless trim whose key frame lies before the start. The run button is
 * enabled only when the provider can trim and is idle, and it just forwards its click as
 * executeRequested.
 */
#include "pages/edit/EditTrimPanel.h"

#include "pages/edit/EditNote.h"
#include "pages/edit/TimeInput.h"
#include "providers/EditProvider.h"
#include "widgets/common/Card.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/LargeButton.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/SegmentedControl.h"
#include "widgets/common/ThemeMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Stacks a muted caption above a time input; the input is reparented into the returned box.
QWidget *titled(const QString &title, TimeInput *input, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingXs);
    auto *label = new PlainLabel(title, box);
    label->setProperty("role", QStringLiteral("muted"));
    layout->addWidget(label);
    layout->addWidget(input);
    return box;
}
} // namespace

EditTrimPanel::EditTrimPanel(EditProvider &provider, QWidget *parent) : QWidget(parent), _provider(provider)
{
    setObjectName(QStringLiteral("editTrimPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingM);

    layout->addWidget(new SectionHeader(tr("트리밍 범위"), QStringLiteral("content_cut"), this));
    auto *range = new Card(this);
    auto *times = new QHBoxLayout;
    times->setSpacing(ThemeMetrics::spacingL);
    _start = new TimeInput(this);
    _start->setObjectName(QStringLiteral("trimStart"));
    _end = new TimeInput(this);
    _end->setObjectName(QStringLiteral("trimEnd"));
    times->addWidget(titled(tr("시작 시간"), _start, this));
    auto *arrow = new IconLabel(QStringLiteral("arrow_forward"), 20, ThemeColors::Role::muted, this);
    times->addWidget(arrow, 0, Qt::AlignBottom);
    times->addWidget(titled(tr("종료 시간"), _end, this));
    times->addStretch();
    range->contentLayout()->addLayout(times);
    _rangeNote = new EditNote(range);
    _rangeNote->setObjectName(QStringLiteral("trimRangeNote"));
    range->contentLayout()->addWidget(_rangeNote);
    _keyFrame = new PlainLabel(range);
    _keyFrame->setObjectName(QStringLiteral("trimKeyFrameNote"));
    _keyFrame->setProperty("role", QStringLiteral("small"));
    _keyFrame->setWordWrap(true);
    range->contentLayout()->addWidget(_keyFrame);
    layout->addWidget(range);

    layout->addWidget(new SectionHeader(tr("트리밍 모드"), QStringLiteral("tune"), this));
    _mode = new SegmentedControl(this);
    _mode->setObjectName(QStringLiteral("trimMode"));
    _mode->setAccessibleName(tr("트리밍 모드"));
    // Segment values are int(TrimMode), read back with TrimMode(value.toInt()) when a segment is
    // activated.
    _mode->addSegment(tr("무손실 (빠름)"), QVariant::fromValue(int(TrimMode::lossless)),
                      tr("스트림을 복사해 빠르게 자릅니다. 키프레임에서 잘립니다."));
    _mode->addSegment(tr("정밀 (느림)"), QVariant::fromValue(int(TrimMode::precise)),
                      tr("다시 인코딩해 지정한 시간에 정확히 자릅니다."));
    layout->addWidget(_mode, 0, Qt::AlignLeft);

    layout->addSpacing(ThemeMetrics::spacingS);
    _run = new LargeButton(QStringLiteral("content_cut"), tr("트리밍 실행"), true, this);
    _run->setObjectName(QStringLiteral("trimRun"));
    layout->addWidget(_run);
    layout->addStretch();

    // The provider receives the full time rebuilt by TimeInput, not just the single field that was
    // typed in.
    connect(_start, &TimeInput::timeEdited, this, [this](std::chrono::microseconds time) { _provider.setTrimStart(time); });
    connect(_end, &TimeInput::timeEdited, this, [this](std::chrono::microseconds time) { _provider.setTrimEnd(time); });
    connect(_mode, &SegmentedControl::activated, this,
            [this](int, const QVariant &value) { _provider.setTrimMode(TrimMode(value.toInt())); });
    connect(_run, &QPushButton::clicked, this, &EditTrimPanel::executeRequested);
    refresh();
}

// Empty whenever the label is hidden, including when it is hidden but keeps its room, because its
// text may be stale then.
QString EditTrimPanel::keyFrameNote() const
{
    return _keyFrame->isHidden() ? QString() : _keyFrame->text();
}

QString EditTrimPanel::rangeNote() const
{
    return _rangeNote->shownText();
}

void EditTrimPanel::refresh()
{
    _rangeNote->setNote(_provider.trimNote());
    const std::optional<std::chrono::microseconds> &keyFrame = _provider.trimStartKeyFrame();
    // Early means the lossless cut would begin before the chosen start, e.g. a key frame at 12.3 s
    // for a start of 13 s.
    const bool early = keyFrame && *keyFrame < _provider.trimStart();
    // The note concerns lossless trims only, but its room stays while the start is early: switching
    // the mode must not move the run button under the pointer.
    if (early)
        _keyFrame->setText(tr("무손실 자르기는 시작 시간 앞의 키프레임(%1초)에서 시작합니다. 정확히 자르려면 \"정밀\"을 선택하세요.")
                               .arg(double(keyFrame->count()) / 1e6, 0, 'f', 2));
    // When the start is not early the label may collapse; its old text stays in place but hidden.
    QSizePolicy policy = _keyFrame->sizePolicy();
    policy.setRetainSizeWhenHidden(early);
    _keyFrame->setSizePolicy(policy);
    // With a key frame of 12 300 000 µs the note reads "12.30초" in lossless mode; in precise mode
    // the label hides but keeps its space.
    _keyFrame->setVisible(early && _provider.trimMode() == TrimMode::lossless);
    // TimeInput leaves the focused field as typed, so these calls do not disturb an edit in
    // progress.
    _start->setTime(_provider.trimStart());
    _end->setTime(_provider.trimEnd());
    _mode->setCurrentValue(QVariant::fromValue(int(_provider.trimMode())));
    _run->setEnabled(_provider.canTrim() && !_provider.isRunning());
}
