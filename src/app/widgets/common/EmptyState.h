#pragma once

#include "widgets/common/ActionMessage.h"

// What an empty view shows: a large muted icon, one line of text and the action that fills the
// view (hidden when it has no text).
class EmptyState : public ActionMessage {
    Q_OBJECT
public:
    EmptyState(const QString &iconName, const QString &text, const QString &actionText = {}, QWidget *parent = nullptr);
};
