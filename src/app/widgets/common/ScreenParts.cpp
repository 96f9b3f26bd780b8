#include "widgets/common/ScreenParts.h"

#include <QFrame>
#include <QScrollArea>

namespace ScreenParts {

QScrollArea *scrolled(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

QWidget *divider(bool vertical, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setProperty("divider", true);
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    return line;
}

} // namespace ScreenParts
