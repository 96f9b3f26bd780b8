#pragma once

#include "models/ContainerFormat.h"
#include "widgets/common/SegmentedControl.h"

// The Convert screen's output container control: "MP4", "MKV", "WebM", "MOV", and, while the
// container in force is none of them (after "MP3 추출": MP3, FLAC, M4A, …), a fifth segment named
// after it, selected. So the selected segment is always the container that will be written.
// Following the container given (`setContainer`) reports nothing: only a user's choice is reported
// through `containerChosen`, so a preset that picks MKV keeps its highlight.
class FormatSegmentedControl : public SegmentedControl {
    Q_OBJECT
public:
    explicit FormatSegmentedControl(QWidget *parent = nullptr);

    void setContainer(ContainerFormat container);
    // The container of a segment (the fifth one's while it is shown).
    ContainerFormat containerAt(int index) const;

signals:
    void containerChosen(ContainerFormat container);
};
