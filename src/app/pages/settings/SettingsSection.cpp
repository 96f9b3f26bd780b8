/*
 * Builds a settings section: a header above a card whose content layout has zero spacing, because
 * rows bring their own padding and dividers. addRow counts the rows it adds so that each row after
 * the first gets its divider. addWidget appends a widget without counting it.
 */
#include "pages/settings/SettingsSection.h"

#include "pages/settings/SettingsRow.h"
#include "widgets/common/Card.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/ThemeMetrics.h"

#include <QVBoxLayout>

SettingsSection::SettingsSection(const QString &iconName, const QString &title, QWidget *parent)
    : QWidget(parent), _card(new Card(this))
{
    auto *header = new SectionHeader(title, iconName, this);
    header->setContentsMargins(ThemeMetrics::spacingXs, 0, 0, 0);
    // Rows bring their own padding and lines.
    _card->contentLayout()->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingXs, ThemeMetrics::spacingM,
                                               ThemeMetrics::spacingXs);
    _card->contentLayout()->setSpacing(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingS);
    layout->addWidget(header);
    layout->addWidget(_card);
}

SettingsRow *SettingsSection::addRow(SettingsRow *row)
{
    // The post-increment compares the old count. The first row sees 0 and stays unseparated, and
    // the second sees 1 and gets a line. Widgets added through addWidget never change _rows.
    row->setSeparated(_rows++ > 0);
    _card->contentLayout()->addWidget(row);
    return row;
}

void SettingsSection::addWidget(QWidget *widget)
{
    _card->contentLayout()->addWidget(widget);
}
