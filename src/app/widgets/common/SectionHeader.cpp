/*
 * Builds a header row from an optional icon, a plain-text title and a replaceable trailing widget,
 * all in one horizontal layout with no outer margins.
 */
#include "widgets/common/SectionHeader.h"

#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QHBoxLayout>
#include <QLabel>

SectionHeader::SectionHeader(const QString &title, const QString &iconName, QWidget *parent)
    : QWidget(parent), _layout(new QHBoxLayout(this)), _title(new PlainLabel(title, this))
{
    setObjectName(QStringLiteral("sectionHeader"));
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(ThemeMetrics::spacingS);
    if (!iconName.isEmpty()) {
        _icon = new IconLabel(iconName, ThemeMetrics::iconSmall, ThemeColors::Role::muted, this);
        _icon->setObjectName(QStringLiteral("sectionHeaderIcon"));
        _layout->addWidget(_icon);
    }
    _title->setObjectName(QStringLiteral("sectionHeaderTitle"));
    _title->setProperty("role", QStringLiteral("section"));
    _layout->addWidget(_title);
    // The stretch goes in before any trailing widget, so a widget given to setTrailingWidget lands
    // after it, at the right end.
    _layout->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SectionHeader::setTitle(const QString &title)
{
    _title->setText(title);
}

QString SectionHeader::title() const
{
    return _title->text();
}

void SectionHeader::setTrailingWidget(QWidget *widget)
{
    // Deleting the earlier trailing widget also takes it out of the layout; passing null just
    // clears it.
    delete _trailing;
    _trailing = widget;
    if (widget)
        _layout->addWidget(widget, 0, Qt::AlignVCenter);
}
