/*
 * Builds a fixed-height tool bar: a centred title label, a short vertical divider, and a
 * QStackedWidget holding one button row per section. showSection changes the title and brings that
 * section's row to the front. setButtons empties one row, deleting the widgets it held, and then
 * fills it with the new buttons. Null entries become stretches, and a stretch is appended at the
 * end when no null entry was given.
 */
#include "pages/window/MainToolBar.h"

#include "pages/window/ToolBarRow.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ToolBarButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>

MainToolBar::MainToolBar(int sectionCount, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainToolBar"));
    // Without WA_StyledBackground, a plain QWidget does not paint a background set by a style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(ThemeMetrics::toolBarHeight);

    _title = new PlainLabel(this);
    _title->setObjectName(QStringLiteral("toolBarTitle"));
    _title->setProperty("role", QStringLiteral("title"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setFixedWidth(ThemeMetrics::toolBarTitleWidth);
    auto *divider = new QFrame(this);
    divider->setProperty("divider", true);
    // The divider is 1 px wide, and its height is the bar's height minus spacingM at the top and
    // again at the bottom.
    divider->setFixedSize(1, ThemeMetrics::toolBarHeight - 2 * ThemeMetrics::spacingM);
    _rows = new QStackedWidget(this);
    for (int i = 0; i < sectionCount; ++i) {
        auto *row = new ToolBarRow(_rows);
        row->layout()->setSpacing(ThemeMetrics::spacingXs);
        // A new row holds only a stretch, so a section that never receives buttons shows an empty
        // row.
        static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
        _rows->addWidget(row);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(ThemeMetrics::spacingS, 0, ThemeMetrics::spacingL, 0);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addWidget(_title);
    layout->addWidget(divider);
    layout->addWidget(_rows, 1);
}

void MainToolBar::showSection(int section, const QString &title)
{
    _title->setText(title);
    _rows->setCurrentIndex(section);
}

void MainToolBar::setButtons(int section, const QList<QWidget *> &buttons)
{
    QWidget *row = buttonRow(section);
    if (!row)
        return;
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    // takeAt(0) is called until it returns null, which empties the layout. Stretch items have no
    // widget, so deleting their widget() deletes nothing, and every item is deleted as well.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // For {a, b} the row becomes a, b, stretch, so the buttons sit at the left. For {refresh,
    // nullptr} the null entry is already the stretch, and no second stretch is added.
    bool spacer = false;
    for (QWidget *button : buttons) {
        if (!button) {
            layout->addStretch(1);
            spacer = true;
            continue;
        }
        // Reparenting to the row makes the tool bar own the button, and the button is shown and
        // hidden together with its row.
        button->setParent(row);
        layout->addWidget(button);
    }
    if (!spacer)
        layout->addStretch(1);
}

QString MainToolBar::title() const
{
    return _title->text();
}

QWidget *MainToolBar::buttonRow(int section) const
{
    // QStackedWidget::widget returns null for an index out of range, which is why setButtons
    // checks for null and returns early.
    return _rows->widget(section);
}

void MainToolBar::setButtonShown(QWidget *button, bool shown)
{
    if (!shown)
        button->hide();
    else if (button->parentWidget())
        button->show();
}

ToolBarButton *MainToolBar::makeButton(const QString &iconName, const QString &text, const QString &objectName)
{
    // The button is created without a parent. It gets one only when it is passed to setButtons.
    auto *button = new ToolBarButton(iconName, text);
    button->setObjectName(objectName);
    return button;
}
