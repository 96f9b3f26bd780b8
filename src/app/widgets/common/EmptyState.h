#pragma once

#include "widgets/common/ActionMessage.h"

class QLabel;

// What an empty view shows: a large muted icon, one line of text and the action that fills the
// view (hidden when it has no text).
class EmptyState : public ActionMessage {
    Q_OBJECT
public:
    EmptyState(const QString &iconName, const QString &text, const QString &actionText = {}, QWidget *parent = nullptr);

    // A second, smaller line under the text (hidden while empty).
    void setDetailText(const QString &text);
    QString detailText() const;

private:
    QLabel *_detail;
};
