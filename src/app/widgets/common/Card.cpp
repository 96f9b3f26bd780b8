#include "widgets/common/Card.h"

#include "widgets/common/ThemeMetrics.h"

#include <QVBoxLayout>

Card::Card(QWidget *parent) : QFrame(parent), _layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("card"));
    // The style sheet paints the surface of this class ("Card" selector).
    setAttribute(Qt::WA_StyledBackground);
    const int pad = ThemeMetrics::spacingM;
    _layout->setContentsMargins(pad, pad, pad, pad);
    _layout->setSpacing(ThemeMetrics::spacingS);
}
