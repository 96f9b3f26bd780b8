#pragma once

#include <QWidget>

// One line of text cut with an ellipsis in the middle when it does not fit, keeping a file
// name's extension ("very long na…me.mp4"); the whole text is its tool tip.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _text; }
    // What is drawn at the current width.
    QString displayedText() const;

    void setAlignment(Qt::Alignment alignment);

    // The text cut to `width` pixels in `metrics`, keeping the extension whenever it fits.
    static QString elide(const QString &text, const QFontMetrics &metrics, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
