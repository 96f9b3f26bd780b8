/*
 * Lays out an empty view on top of ActionMessage. The base class gets the icon label, the text and
 * the action text, and this constructor stacks its icon, text label and action button in one
 * centred column. A smaller detail line under the text stays hidden until setDetailText gives it
 * some text.
 */
#include "widgets/common/EmptyState.h"

#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EmptyState::EmptyState(const QString &iconName, const QString &text, const QString &actionText, QWidget *parent)
    : ActionMessage(QStringLiteral("emptyState"), new IconLabel(iconName, ThemeMetrics::iconLarge, ThemeColors::Role::muted),
                    text, actionText, parent)
{
    textLabel()->setProperty("role", QStringLiteral("muted"));
    textLabel()->setAlignment(Qt::AlignCenter);
    setActionLook("primary", true);

    auto *layout = new QVBoxLayout(this);
    const int pad = ThemeMetrics::spacingXl;
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(ThemeMetrics::spacingM);
    // Equal stretches above and below keep the whole group centred vertically, however tall the
    // view is.
    layout->addStretch(1);
    layout->addWidget(iconLabel(), 0, Qt::AlignHCenter);
    layout->addWidget(textLabel());
    _detail = new PlainLabel(this);
    _detail->setObjectName(QStringLiteral("emptyStateDetail"));
    _detail->setProperty("role", QStringLiteral("small"));
    _detail->setAlignment(Qt::AlignCenter);
    _detail->setWordWrap(true);
    // The detail line starts hidden. setDetailText shows it only for non-empty text, so an empty
    // string hides it again.
    _detail->hide();
    layout->addWidget(_detail);
    layout->addSpacing(ThemeMetrics::spacingXs);
    layout->addWidget(actionButton(), 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void EmptyState::setDetailText(const QString &text)
{
    _detail->setText(text);
    _detail->setVisible(!text.isEmpty());
}

QString EmptyState::detailText() const
{
    return _detail->text();
}
