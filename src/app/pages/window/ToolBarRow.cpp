#include "pages/window/ToolBarRow.h"

#include "widgets/common/ToolBarButton.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QTimer>

ToolBarRow::ToolBarRow(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QSize ToolBarRow::minimumSizeHint() const
{
    return {0, QWidget::minimumSizeHint().height()};
}

bool ToolBarRow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ChildAdded:
        // A button shown or hidden later changes what has to fit, and tells only itself.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
        fitSoon();
        break;
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
    case QEvent::Resize: fitSoon(); break;
    default: break;
    }
    return handled;
}

bool ToolBarRow::eventFilter(QObject *watched, QEvent *event)
{
    // Only the kind of event is read: the button itself is not touched here.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        fitSoon();
    return QWidget::eventFilter(watched, event);
}

void ToolBarRow::fitSoon()
{
    if (_fitPending)
        return;
    _fitPending = true;
    QTimer::singleShot(0, this, [this] {
        _fitPending = false;
        fit();
    });
}

void ToolBarRow::fit()
{
    QLayout *row = layout();
    int needed = 0;
    int shown = 0;
    for (int i = 0; i < row->count(); ++i) {
        QWidget *widget = row->itemAt(i)->widget();
        // A button added to a shown row is shown on the next turn; one hidden on purpose stays out.
        if (!widget || (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        auto *button = qobject_cast<ToolBarButton *>(widget);
        needed += button ? button->fullSizeHint().width() : widget->sizeHint().width();
        ++shown;
    }
    needed += qMax(0, shown - 1) * row->spacing();
    const bool compact = needed > width();
    for (int i = 0; i < row->count(); ++i)
        if (auto *button = qobject_cast<ToolBarButton *>(row->itemAt(i)->widget()))
            button->setCompact(compact && !button->isPrimary());
}
