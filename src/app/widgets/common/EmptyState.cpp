#include "widgets/common/EmptyState.h"

#include "widgets/common/IconLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EmptyState::EmptyState(const QString &iconName, const QString &text, const QString &actionText, QWidget *parent)
    : QWidget(parent), _icon(new IconLabel(iconName, ThemeMetrics::iconLarge, ThemeColors::Role::muted, this)),
      _text(new QLabel(text, this)), _action(new QPushButton(this))
{
    setObjectName(QStringLiteral("emptyState"));
    _icon->setObjectName(QStringLiteral("emptyStateIcon"));
    _text->setObjectName(QStringLiteral("emptyStateText"));
    _text->setProperty("role", QStringLiteral("muted"));
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    _action->setObjectName(QStringLiteral("emptyStateAction"));
    _action->setProperty("primary", true);
    _action->setCursor(Qt::PointingHandCursor);
    setActionText(actionText);
    connect(_action, &QPushButton::clicked, this, &EmptyState::actionTriggered);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ThemeMetrics::spacingXl, ThemeMetrics::spacingXl, ThemeMetrics::spacingXl, ThemeMetrics::spacingXl);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addStretch(1);
    layout->addWidget(_icon, 0, Qt::AlignHCenter);
    layout->addWidget(_text);
    layout->addSpacing(ThemeMetrics::spacingXs);
    layout->addWidget(_action, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void EmptyState::setText(const QString &text)
{
    _text->setText(text);
}

QString EmptyState::text() const
{
    return _text->text();
}

void EmptyState::setActionText(const QString &text)
{
    _action->setText(text);
    _action->setVisible(!text.isEmpty());
}
