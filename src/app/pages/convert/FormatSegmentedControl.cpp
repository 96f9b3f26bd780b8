/*
 * Fills the control with one segment per fixed video container, each carrying the container's
 * integer value, and turns a user's activation into containerChosen. setContainer adds, replaces
 * or drops a single fifth segment for a container outside that set, then selects the given value.
 */
#include "pages/convert/FormatSegmentedControl.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr ContainerFormat kVideoContainers[] = {ContainerFormat::mp4, ContainerFormat::mkv, ContainerFormat::webm,
                                                ContainerFormat::mov};
constexpr int kVideoSegments = int(std::size(kVideoContainers));

} // namespace

FormatSegmentedControl::FormatSegmentedControl(QWidget *parent) : SegmentedControl(parent)
{
    setObjectName(QStringLiteral("outputFormatControl"));
    for (ContainerFormat container : kVideoContainers)
        addSegment(displayName(container), int(container));
    connect(this, &SegmentedControl::activated, this, [this](int index) { emit containerChosen(containerAt(index)); });
}

ContainerFormat FormatSegmentedControl::containerAt(int index) const
{
    return static_cast<ContainerFormat>(segmentValue(index).toInt());
}

void FormatSegmentedControl::setContainer(ContainerFormat container)
{
    const QVariant value = int(container);
    const bool offered =
        std::find(std::begin(kVideoContainers), std::end(kVideoContainers), container) != std::end(kVideoContainers);
    // With FLAC's fifth segment shown, setContainer(MP3) removes it and the next step adds MP3;
    // setContainer(FLAC) keeps it as it is; setContainer(MKV) drops it.
    if (count() > kVideoSegments && (offered || segmentValue(kVideoSegments) != value))
        removeSegment(kVideoSegments);
    if (!offered && count() == kVideoSegments)
        addSegment(displayName(container), value, tr("소리만 저장하는 포맷입니다. 오디오 코덱을 바꾸면 함께 바뀝니다"));
    setCurrentValue(value);
}
