/*
 * Builds the sidebar's queue status line from a check icon, a progress ring and a text label, and
 * keeps them in step with QueueProvider. refresh() runs once at construction, on every changed()
 * of the queue and on each language change. The number of running tasks decides which of icon and
 * ring is hidden and which text shows.
 */
#include "pages/window/QueueActivityLine.h"

#include "providers/QueueProvider.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ProgressRing.h"
#include "widgets/common/ThemeMetrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

QueueActivityLine::QueueActivityLine(QueueProvider &queue, QWidget *parent) : QWidget(parent), _queue(queue)
{
    setObjectName(QStringLiteral("queueActivity"));
    _idle = new IconLabel(QStringLiteral("check"), ThemeMetrics::iconSmall, ThemeColors::Role::muted, this);
    _idle->setObjectName(QStringLiteral("queueActivityIdle"));
    _ring = new ProgressRing(14, this);
    _ring->setObjectName(QStringLiteral("queueActivityRing"));
    _text = new PlainLabel(this);
    _text->setObjectName(QStringLiteral("queueActivityText"));
    _text->setProperty("role", QStringLiteral("small"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, ThemeMetrics::spacingXs, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingS);
    layout->addWidget(_idle);
    layout->addWidget(_ring);
    layout->addWidget(_text, 1);
    connect(&_queue, &QueueProvider::changed, this, &QueueActivityLine::refresh);
    // Called once here so the line shows the queue's current state before any changed() arrives.
    refresh();
}

QString QueueActivityLine::text() const
{
    return _text->text();
}

double QueueActivityLine::ringValue() const
{
    return _ring->value();
}

bool QueueActivityLine::showsRing() const
{
    return !_ring->isHidden();
}

void QueueActivityLine::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void QueueActivityLine::refresh()
{
    const int running = _queue.status().running;
    // Icon and ring are driven by the same count with opposite conditions, so exactly one of them
    // is hidden at any time.
    _idle->setHidden(running > 0);
    _ring->setHidden(running == 0);
    // Set even while the ring is hidden, so ringValue() follows finishedShare() at all times.
    _ring->setValue(_queue.finishedShare());
    // The %n form lets the translation choose the plural for the running count; both texts are
    // re-read on LanguageChange through refresh().
    _text->setText(running > 0 ? tr("%n개 작업 중", nullptr, running) : tr("대기 중"));
}
