#include "widgets/common/Banner.h"

#include "widgets/common/IconLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

Banner::Banner(const QString &text, const QString &actionText, QWidget *parent)
    : QFrame(parent), _icon(new IconLabel(QStringLiteral("warning"), ThemeMetrics::iconSidebar, ThemeColors::Role::error, this)),
      _text(new QLabel(text, this)), _action(new QPushButton(this))
{
    setObjectName(QStringLiteral("banner"));
    // The style sheet paints the tinted background and border of this class ("Banner" selector).
    setAttribute(Qt::WA_StyledBackground);
    _icon->setObjectName(QStringLiteral("bannerIcon"));
    _text->setObjectName(QStringLiteral("bannerText"));
    _text->setWordWrap(true);
    _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _action->setObjectName(QStringLiteral("bannerAction"));
    _action->setProperty("tone", QStringLiteral("danger"));
    _action->setCursor(Qt::PointingHandCursor);
    setActionText(actionText);
    connect(_action, &QPushButton::clicked, this, &Banner::actionTriggered);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingS, ThemeMetrics::spacingS, ThemeMetrics::spacingS);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addWidget(_icon, 0, Qt::AlignVCenter);
    layout->addWidget(_text, 1, Qt::AlignVCenter);
    layout->addWidget(_action, 0, Qt::AlignVCenter);
}

void Banner::setText(const QString &text)
{
    _text->setText(text);
}

QString Banner::text() const
{
    return _text->text();
}

void Banner::setActionText(const QString &text)
{
    _action->setText(text);
    _action->setVisible(!text.isEmpty());
}
