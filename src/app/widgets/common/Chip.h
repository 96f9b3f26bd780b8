#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QVariant>

// A pill-shaped choice: outlined when off, filled with the accent colour when checked. It may
// carry an icon and a count. With a tone it becomes a tinted status badge ("3 진행 중").
// Reached with Tab; Space toggles it.
class Chip : public QAbstractButton {
    Q_OBJECT
public:
    explicit Chip(const QString &text, QWidget *parent = nullptr);

    void setIconName(const QString &name);
    QString iconName() const { return _iconName; }

    // A number after the label; negative hides it.
    void setCount(int count);
    int count() const { return _count; }

    // Paints the chip as a tinted badge in this colour instead of the accent look.
    void setTone(const QColor &tone);
    QColor tone() const { return _tone; }

    // The value the chip stands for in a ChipGroup.
    void setValue(const QVariant &value) { _value = value; }
    QVariant value() const { return _value; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString countText() const;

    QString _iconName;
    int _count = -1;
    QColor _tone;
    QVariant _value;
};
