#pragma once

#include <QFrame>

class IconLabel;
class QLabel;
class QRadioButton;

// One choice of a list: a radio mark (or an icon, for cards), a title, a dimmed second line and an
// optional text at the right ("12.3 MB"). Clicking anywhere on it, or its radio, emits `chosen`;
// so do Space and Enter once Tab has reached it. Its accessible name is the title, its
// description the other texts.
// Selected, it is tinted with the accent colour; a card has a border, 2 px in the accent colour
// when selected.
class ChoiceRow : public QFrame {
    Q_OBJECT
public:
    enum class Look { row, card };

    ChoiceRow(const QString &title, const QString &detail, const QString &trailing = {}, QWidget *parent = nullptr);

    // A card shows `iconName` in place of the radio mark.
    void setLook(Look look, const QString &iconName = {});
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    QString title() const;
    QRadioButton *radio() const { return _radio; }

signals:
    void chosen();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRadioButton *_radio;
    IconLabel *_icon = nullptr;
    QLabel *_title;
    bool _selected = false;
};
