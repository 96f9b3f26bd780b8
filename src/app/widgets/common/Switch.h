#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// An on/off switch: a rounded track with a sliding knob, accent when on. Tab reaches it, Space
// flips it; `toggled(bool)` reports the change. The text, when set, is its accessible name only:
// the label stands beside it in the settings row.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *_knob;
};
