#pragma once

#include <QLabel>

// A label that shows its text as it is: titles, names, descriptions and error texts come from
// outside, and a QLabel left on Qt::AutoText renders anything that looks like HTML, loading the
// images it names from disk on the GUI thread. Every label of the screens is one of these.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget *parent = nullptr);
    explicit PlainLabel(const QString &text, QWidget *parent = nullptr);
};
