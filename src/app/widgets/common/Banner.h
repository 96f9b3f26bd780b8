#pragma once

#include <QFrame>

class IconLabel;
class QLabel;
class QPushButton;

// A warning strip across a view: the error colour at 10 % behind a warning icon and the text,
// a 1 px error-colour border, and an action button at the right end (hidden without text).
class Banner : public QFrame {
    Q_OBJECT
public:
    explicit Banner(const QString &text, const QString &actionText = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setActionText(const QString &text);
    QPushButton *actionButton() const { return _action; }

signals:
    void actionTriggered();

private:
    IconLabel *_icon;
    QLabel *_text;
    QPushButton *_action;
};
