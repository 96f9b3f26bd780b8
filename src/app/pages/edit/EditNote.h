#pragma once

#include "providers/EditInputCheck.h"
#include "widgets/common/PlainLabel.h"

// The line under an input row that says why its run button is disabled (in the error colour) or
// what will happen instead of what was typed (dimmed). Hidden without a note.
class EditNote : public PlainLabel {
    Q_OBJECT
public:
    explicit EditNote(QWidget *parent = nullptr);

    void setNote(const std::optional<EditInputCheck::Note> &note);
    // Empty while hidden.
    QString shownText() const;
};
