#pragma once

#include <QFrame>

class QVBoxLayout;

// A surface for a group of controls: surface colour, 1 px border, 10 px corners, 12 px padding.
// Put the content into `contentLayout()`.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return _layout; }

private:
    QVBoxLayout *_layout;
};
