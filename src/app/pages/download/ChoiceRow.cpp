/*
 * Builds one selectable row and turns a click on the row, a click on its radio, or Space or Enter
 * into a single `chosen` signal. The row never selects itself. The owner calls `setSelected`,
 * which stores the flag, sets the radio to match and copies it into the "selected" property that
 * the style sheet reads. `setLook` sets the "look" property the same way and, for a card with an
 * icon, puts the icon in place of the radio. Both methods re-polish the widget afterwards, because
 * the style sheet only reads property changes on a polish.
 */
#include "pages/download/ChoiceRow.h"

#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

ChoiceRow::ChoiceRow(const QString &title, const QString &detail, const QString &trailing, QWidget *parent)
    : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    // Empty texts are dropped before joining, so a row with a detail of "MP4" and no trailing text
    // is described as "MP4", not "MP4 · ".
    QStringList description{detail, trailing};
    description.removeAll(QString());
    setAccessibleDescription(description.join(QStringLiteral(" · ")));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingS, ThemeMetrics::spacingM, ThemeMetrics::spacingS);
    layout->setSpacing(ThemeMetrics::spacingM);
    _radio = new QRadioButton(this);
    // The radio does not join an exclusive group, so a click on it simply toggles it; the clicked
    // handler then puts back the row's own state.
    _radio->setAutoExclusive(false);
    // Focus goes to the row instead (it has StrongFocus), so Tab stops once per row and
    // `keyPressEvent` receives Space and Enter.
    _radio->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(_radio);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Both lines wrap in a narrow column (a format's line comes from the site and can be long).
    _title = new PlainLabel(title, this);
    _title->setWordWrap(true);
    texts->addWidget(_title);
    if (!detail.isEmpty()) {
        auto *second = new PlainLabel(detail, this);
        second->setWordWrap(true);
        second->setProperty("role", QStringLiteral("small"));
        texts->addWidget(second);
    }
    layout->addLayout(texts, 1);
    if (!trailing.isEmpty()) {
        auto *size = new PlainLabel(trailing, this);
        size->setProperty("role", QStringLiteral("muted"));
        layout->addWidget(size);
    }
    connect(_radio, &QRadioButton::clicked, this, [this] {
        // The click has already toggled the mark, so it is reset to `_selected`; the mark changes
        // only when the owner answers `chosen` with `setSelected`.
        _radio->setChecked(_selected);
        emit chosen();
    });
}

void ChoiceRow::setLook(Look look, const QString &iconName)
{
    setProperty("look", look == Look::card ? QStringLiteral("card") : QStringLiteral("row"));
    if (look == Look::card) {
        QFont bold = _title->font();
        bold.setWeight(QFont::Bold);
        _title->setFont(bold);
        if (!iconName.isEmpty()) {
            _radio->hide();
            _icon = new IconLabel(iconName, 20, ThemeColors::Role::accent, this);
            static_cast<QHBoxLayout *>(layout())->insertWidget(0, _icon);
        }
    }
    style()->unpolish(this);
    style()->polish(this);
}

void ChoiceRow::setSelected(bool selected)
{
    // Screens set it on every refresh; only a change is drawn again.
    if (selected == _selected && property("selected").isValid())
        return;
    _selected = selected;
    _radio->setChecked(selected);
    setProperty("selected", selected);
    style()->unpolish(this);
    style()->polish(this);
}

QString ChoiceRow::title() const
{
    return _title->text();
}

void ChoiceRow::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emit chosen();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ChoiceRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must land inside the row, so pressing and then dragging off the row chooses
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit chosen();
    QFrame::mouseReleaseEvent(event);
}
