#pragma once

#include <QColor>
#include <QWidget>

// A small ring filled clockwise from the top to a fraction (0 to 1), in the accent colour unless
// given another.
class QPainter;

class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(int diameter = 16, QWidget *parent = nullptr);

    // Clamped to 0..1; anything that is not a number counts as 0.
    void setValue(qreal fraction);
    qreal value() const { return _value; }
    void setColor(const QColor &color);

    QSize sizeHint() const override;

    // The ring in `rect`, filled to `fraction` in `ink` over a faint track; also drawn by painted
    // lists.
    static void paintRing(QPainter &painter, const QRectF &rect, qreal fraction, const QColor &ink);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _diameter;
    qreal _value = 0;
    QColor _color;
};
