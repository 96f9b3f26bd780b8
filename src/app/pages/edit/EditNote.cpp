/*
 * Shows an optional note as a wrapped label, hidden without one. A refusal gets the "error" role
 * and any other note the "small" role.
 */
#include "pages/edit/EditNote.h"

#include <QStyle>

EditNote::EditNote(QWidget *parent) : PlainLabel(parent)
{
    setWordWrap(true);
    setVisible(false);
}

void EditNote::setNote(const std::optional<EditInputCheck::Note> &note)
{
    setVisible(note.has_value());
    if (!note)
        return;
    setText(note->text);
    const QString role = note->refusal ? QStringLiteral("error") : QStringLiteral("small");
    // The style sheet only applies a changed dynamic property after an unpolish and polish, so
    // this is done only when the role actually changes.
    if (property("role").toString() != role) {
        setProperty("role", role);
        style()->unpolish(this);
        style()->polish(this);
    }
}

QString EditNote::shownText() const
{
    return isHidden() ? QString() : text();
}
