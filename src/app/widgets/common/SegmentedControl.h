#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

// A row of joined segments of which at most one is selected (none when the current value is
// none of the segments'). Mouse: click a segment. Keyboard: Tab reaches the row on its selected
// segment, Left/Right (and Up/Down, Home/End) move to another segment, Space or Enter chooses the
// segment moved to, as they press a button. Given less room than equal segments need, each keeps
// the width of its own label; given even less, the longest labels are elided (whole in the tool tip). Each segment may carry a tool tip. Unless its owner
// names it, its accessible name lists the segments; its description says which one is chosen and
// which one the keys are on.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(QWidget *parent = nullptr);

    int addSegment(const QString &text, const QVariant &value = {}, const QString &toolTip = {});
    // Removing the selected segment clears the selection; the ones after it move up one place.
    void removeSegment(int index);
    int count() const { return int(_segments.size()); }
    QString segmentText(int index) const;
    QVariant segmentValue(int index) const;

    int currentIndex() const { return _current; }
    // The segment the keys are on while the row has focus (the selected one when focus arrives).
    int focusedIndex() const { return _focused; }
    // From code: emits currentIndexChanged only. -1 clears the selection.
    void setCurrentIndex(int index);
    QVariant currentValue() const { return segmentValue(_current); }
    // A value no segment has clears the selection.
    void setCurrentValue(const QVariant &value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Where a segment is drawn, and its label as drawn there (elided when it does not fit).
    QRectF segmentRect(int index) const;
    QString displayedText(int index) const;

signals:
    void currentIndexChanged(int index);
    // The user chose a segment other than the selected one.
    void activated(int index, const QVariant &value);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Segment {
        QString text;
        QVariant value;
        QString toolTip;
    };

    // The segments' widths in a track this wide: equal when there is room, else by their labels.
    QList<qreal> segmentWidths(qreal available) const;
    // A segment's label as it fits its width (elided when it does not).
    QString labelIn(int index, qreal width, bool strong) const;
    int segmentAt(const QPointF &pos) const;
    void choose(int index);
    void moveFocusTo(int index);
    void describe();

    QList<Segment> _segments;
    int _current = -1;
    int _focused = -1;
    int _hovered = -1;
    int _pressed = -1;
    // The accessible name the control gave itself (its segments), until its owner names it.
    QString _ownName;
};
