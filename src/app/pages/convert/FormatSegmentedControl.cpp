#include "pages/convert/FormatSegmentedControl.h"

#include <QTimer>
#include <array>

namespace {

constexpr std::array<ContainerFormat, 4> kContainers{ContainerFormat::mp4, ContainerFormat::mkv, ContainerFormat::webm,
                                                     ContainerFormat::mov};

} // namespace

FormatSegmentedControl::FormatSegmentedControl(QWidget *parent) : SegmentedControl(parent)
{
    setObjectName(QStringLiteral("outputFormatControl"));
    for (const char *label : {"MP4", "MKV", "WebM", "MOV"})
        addSegment(QString::fromLatin1(label));
    connect(this, &SegmentedControl::activated, this, [this](int index) { emit containerChosen(containerAt(index)); });
}

std::optional<int> FormatSegmentedControl::segmentOf(ContainerFormat container)
{
    for (size_t i = 0; i < kContainers.size(); ++i) {
        if (kContainers[i] == container)
            return int(i);
    }
    return std::nullopt;
}

ContainerFormat FormatSegmentedControl::containerAt(int index)
{
    return kContainers.at(size_t(index));
}

void FormatSegmentedControl::setContainer(ContainerFormat container)
{
    const std::optional<int> segment = segmentOf(container);
    if (!_shown) {
        _shown = true;
        setCurrentIndex(segment.value_or(0));
        return;
    }
    if (!segment || *segment == currentIndex())
        return;
    setCurrentIndex(*segment);
    // Reported on the next turn: the owner is in the middle of showing its state.
    QTimer::singleShot(0, this, [this, container] { emit containerChosen(container); });
}
