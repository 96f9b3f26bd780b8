#pragma once

#include <QWidget>

class IconLabel;
class QLabel;
class QPushButton;

// What an empty view shows: a large muted icon, one line of text and the action that fills the
// view (hidden when it has no text).
class EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(const QString &iconName, const QString &text, const QString &actionText = {}, QWidget *parent = nullptr);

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
