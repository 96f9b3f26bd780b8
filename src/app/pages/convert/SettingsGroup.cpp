#include "pages/convert/SettingsGroup.h"

#include "widgets/common/SectionHeader.h"
#include "widgets/common/ThemeMetrics.h"

#include <QVBoxLayout>

SettingsGroup::SettingsGroup(const QString &caption, QWidget *parent)
    : QWidget(parent), _layout(new QVBoxLayout(this)), _header(new SectionHeader(caption, {}, this)), _caption(caption)
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(ThemeMetrics::spacingS);
    _layout->addWidget(_header);
}

void SettingsGroup::addWidget(QWidget *widget)
{
    // The caption names a control that has no name of its own (a slider, a combo box).
    if (widget->accessibleName().isEmpty() && widget->focusPolicy() != Qt::NoFocus)
        widget->setAccessibleName(_caption);
    _layout->addWidget(widget);
}

void SettingsGroup::addLayout(QLayout *layout)
{
    _layout->addLayout(layout);
}
