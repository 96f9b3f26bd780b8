#pragma once

#include "widgets/common/Card.h"

class EditProvider;
class IconLabel;
class QLabel;
class QProgressBar;
class QPushButton;
class Spinner;

// What the last edit of the screen did: while it runs, its progress (a bar when ffmpeg tells how
// far it is, else a spinner) and "중지"; when it has ended, "완료: {output file name}" with a
// button that shows the file in its folder, or "실패: {reason}" in the error colour. Hidden until
// the first edit.
class EditRunStatus : public Card {
    Q_OBJECT
public:
    explicit EditRunStatus(EditProvider &provider, QWidget *parent = nullptr);

    QString message() const;

public slots:
    void refresh();

private:
    void _showInFolder();

    EditProvider &_provider;
    IconLabel *_icon;
    Spinner *_spinner;
    QLabel *_message;
    QProgressBar *_bar;
    QPushButton *_stop;
    QPushButton *_reveal;
};
