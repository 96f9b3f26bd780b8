/*
 * Builds one settings row: a 1 px divider stacked above a horizontal strip that holds an icon, a
 * column with the title and description, and a layout for controls. The description label and the
 * divider both start hidden. setDescription shows the description whenever its text is non-empty.
 * setSeparated shows the divider, and SettingsSection does this for every row after a card's
 * first. addControl moves each control into the right-hand layout in the order it is called, and
 * names focusable controls that have no accessible name after the row's title.
 */
#include "pages/settings/SettingsRow.h"

#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The title and description labels are created in the initializer list so that the accessors can
// read them from the start. _controls starts without a parent and is adopted once it is added to
// the content layout below.
SettingsRow::SettingsRow(const QString &iconName, const QString &title, QWidget *parent)
    : QWidget(parent), _title(new PlainLabel(title, this)), _description(new PlainLabel(this)), _controls(new QHBoxLayout)
{
    // A plain QFrame carrying the "divider" property, with its height fixed to 1 px, is the line
    // drawn above the row.
    auto *line = new QFrame(this);
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    _line = line;

    // The icon uses the small icon size and the muted colour role, so it stays quieter than the
    // title.
    auto *icon = new IconLabel(iconName, ThemeMetrics::iconSmall, ThemeColors::Role::muted, this);
    _title->setObjectName(QStringLiteral("settingsRowTitle"));
    _title->setProperty("role", QStringLiteral("rowTitle"));
    _description->setObjectName(QStringLiteral("settingsRowDescription"));
    _description->setProperty("role", QStringLiteral("small"));
    // Mouse selection lets the user copy the description text. It does not make the text editable.
    _description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _description->setWordWrap(true);
    // The description stays hidden until setDescription receives non-empty text, so a row without
    // one shows only its title in the text column.
    _description->setHidden(true);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(_title);
    texts->addWidget(_description);

    _controls->setContentsMargins(0, 0, 0, 0);
    _controls->setSpacing(ThemeMetrics::spacingS);

    auto *content = new QHBoxLayout;
    // The top and bottom margins are each two pixels less than spacingM. The sides get only
    // spacingXs, because the card already pads the row horizontally.
    content->setContentsMargins(ThemeMetrics::spacingXs, ThemeMetrics::spacingM - 2, ThemeMetrics::spacingXs,
                                ThemeMetrics::spacingM - 2);
    content->setSpacing(ThemeMetrics::spacingM);
    content->addWidget(icon, 0, Qt::AlignVCenter);
    // Stretch factor 1 gives the text column all the spare width, which pushes the controls to the
    // right end.
    content->addLayout(texts, 1);
    content->addLayout(_controls);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_line);
    layout->addLayout(content);
    // The line is hidden only after it is added to the layout, so a new row acts as a card's first
    // row until setSeparated(true) is called.
    _line->setHidden(true);
}

void SettingsRow::setDescription(const QString &text)
{
    _description->setText(text);
    // Passing an empty string hides the label again, and the hidden label no longer takes any
    // height.
    _description->setHidden(text.isEmpty());
}

QString SettingsRow::description() const
{
    return _description->text();
}

QString SettingsRow::title() const
{
    return _title->text();
}

void SettingsRow::addControl(QWidget *control)
{
    // A control without a name of its own (a combo box, a slider) is named by the row's title.
    if (control->accessibleName().isEmpty() && control->focusPolicy() != Qt::NoFocus)
        control->setAccessibleName(title());
    // Reparenting makes the row own the control, so the control is deleted together with the row.
    control->setParent(this);
    _controls->addWidget(control, 0, Qt::AlignVCenter);
}

void SettingsRow::setSeparated(bool separated)
{
    // Hiding the line also removes its 1 px from the layout, so separated and unseparated rows
    // differ in height by exactly that pixel.
    _line->setHidden(!separated);
}
