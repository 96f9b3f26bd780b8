#pragma once

#include <QWidget>

class ChipGroup;
class EditProvider;
class QLabel;
class QPushButton;
class QSlider;

// The speed panel: chips for seven factors, a slider from 0.25 to 4 in steps of 0.05 with the
// factor below it ("1.50× 속도"), and "속도 변경 적용".
class EditSpeedPanel : public QWidget {
    Q_OBJECT
public:
    explicit EditSpeedPanel(EditProvider &provider, QWidget *parent = nullptr);

    ChipGroup *factors() const { return _factors; }
    QSlider *slider() const { return _slider; }
    QString factorText() const;

public slots:
    void refresh();

signals:
    void executeRequested();

private:
    EditProvider &_provider;
    ChipGroup *_factors;
    QSlider *_slider;
    QLabel *_factor;
    QPushButton *_run;
};
