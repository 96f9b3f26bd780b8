#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

struct ThemeColors;

// What the painted list rows have in common: the colours they are drawn in, the turn of their busy
// arcs, and which row, and which of its parts, the pointer is over. A part is the subclass's own
// enumeration, kept here as a number whose 0 means "none".
class PaintedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PaintedRowDelegate(QObject *parent = nullptr);

    // The turn of the busy arcs, in degrees; the list moves it while something is busy.
    void setSpinAngle(qreal degrees) { _spinAngle = degrees; }
    qreal spinAngle() const { return _spinAngle; }
    // The light or dark colours rows are drawn in (the list's own palette is a style sheet's).
    void setColors(const ThemeColors &colors) { _colors = &colors; }
    // The pointer left the list.
    void clearHover() { setHover(QModelIndex(), 0); }

signals:
    // The pointer moved onto or off a part: the row needs drawing again.
    void hoverChanged(const QModelIndex &index);

protected:
    const ThemeColors &colors() const { return *_colors; }
    // Whether the pointer is over `part` of the row at `index`.
    template <typename Part>
    bool hovers(const QModelIndex &index, Part part) const
    {
        return _hoverIndex == index && _hoverPart == int(part);
    }
    void setHover(const QModelIndex &index, int part);

private:
    const ThemeColors *_colors;
    qreal _spinAngle = 0;
    QPersistentModelIndex _hoverIndex;
    int _hoverPart = 0;
};
