#pragma once

#include <QWidget>

class IconLabel;
class ProgressRing;
class QLabel;
class QueueProvider;

// The queue's activity line at the foot of the sidebar: a grey check mark and "대기 중" while no
// task runs, else a small ring with the finished share of all tasks and "{running}개 작업 중".
class QueueActivityLine : public QWidget {
    Q_OBJECT
public:
    explicit QueueActivityLine(QueueProvider &queue, QWidget *parent = nullptr);

    QString text() const;
    // The ring's fill (0..1); hidden while nothing runs.
    double ringValue() const;
    bool showsRing() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QueueProvider &_queue;
    IconLabel *_idle;
    ProgressRing *_ring;
    QLabel *_text;
};
