#pragma once

#include <QWidget>

class EditNote;
class EditProvider;
class QLabel;
class QPushButton;
class SegmentedControl;
class TimeInput;

// The trim panel: the start and end times, the trim mode ("무손실 (빠름)" or "정밀 (느림)") and
// "트리밍 실행", enabled while the times make a cut inside the clip and no edit runs; when they do
// not, the line under the times says why. For a lossless trim a note tells at which key frame
// before the start the cut will really begin.
class EditTrimPanel : public QWidget {
    Q_OBJECT
public:
    explicit EditTrimPanel(EditProvider &provider, QWidget *parent = nullptr);

    TimeInput *startInput() const { return _start; }
    TimeInput *endInput() const { return _end; }
    QPushButton *runButton() const { return _run; }
    // Empty while hidden.
    QString keyFrameNote() const;
    // Why the times cannot be cut (or what to type first); empty while hidden.
    QString rangeNote() const;

public slots:
    void refresh();

signals:
    void executeRequested();

private:
    EditProvider &_provider;
    TimeInput *_start;
    TimeInput *_end;
    SegmentedControl *_mode;
    EditNote *_rangeNote;
    QLabel *_keyFrame;
    QPushButton *_run;
};
