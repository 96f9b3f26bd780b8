#pragma once

#include "models/ContainerFormat.h"
#include "widgets/common/SegmentedControl.h"

#include <optional>

// The Convert screen's output container control: "MP4", "MKV", "WebM", "MOV". It follows the
// container it is given: when that is one of the four and not the selected one, the selection
// moves there and reports it exactly as a user's choice would (so the screen stores the container
// again, which clears the quick preset's highlight). Any other container (MP3, FLAC, …) leaves
// the selection where it was. A user's choice is reported through `containerChosen`.
class FormatSegmentedControl : public SegmentedControl {
    Q_OBJECT
public:
    explicit FormatSegmentedControl(QWidget *parent = nullptr);

    // The segment of a container; none for containers the control does not offer.
    static std::optional<int> segmentOf(ContainerFormat container);
    static ContainerFormat containerAt(int index);

    void setContainer(ContainerFormat container);

signals:
    // After the event that caused it has been handled, never inside setContainer.
    void containerChosen(ContainerFormat container);

private:
    bool _shown = false;
};
