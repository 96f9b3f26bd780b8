#include "widgets/common/PlainLabel.h"

PlainLabel::PlainLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    // The format first: a text given to QLabel's own constructor would be read as AutoText.
    setTextFormat(Qt::PlainText);
    setText(text);
}
