#pragma once

#include "widgets/common/ActionMessage.h"

// A warning strip across a view: the error colour at 10 % behind a warning icon and the text,
// a 1 px error-colour border, and an action button at the right end (hidden without text).
class Banner : public ActionMessage {
    Q_OBJECT
public:
    explicit Banner(const QString &text, const QString &actionText = {}, QWidget *parent = nullptr);
};
