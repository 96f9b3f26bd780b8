#pragma once

#include <QWidget>

class QPainter;

class QVariantAnimation;

// A busy indicator for work without a percentage: an accent arc that turns. It animates only
// while it is visible, so a hidden spinner costs nothing.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diameter = 16, QWidget *parent = nullptr);

    void setDiameter(int diameter);
    int diameter() const { return _diameter; }
    bool isSpinning() const;

    QSize sizeHint() const override;

    // The spinner's ring and arc in `rect`, turned by `degrees`; also drawn by painted lists.
    static void paintArc(QPainter &painter, const QRectF &rect, qreal degrees, const QColor &accent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int _diameter;
    QVariantAnimation *_turn;
};
