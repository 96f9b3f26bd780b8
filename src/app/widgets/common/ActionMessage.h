#pragma once

#include <QFrame>
#include <QVariant>

class IconLabel;
class QLabel;
class QPushButton;

// A message with an icon and one action button: what `Banner` and `EmptyState` share. The
// subclass lays out `iconLabel()`, `textLabel()` and `actionButton()`; the button is hidden
// while it has no text and emits `actionTriggered`.
class ActionMessage : public QFrame {
    Q_OBJECT
public:
    void setText(const QString &text);
    QString text() const;
    void setActionText(const QString &text);
    QPushButton *actionButton() const { return _action; }

signals:
    void actionTriggered();

protected:
    // `name` prefixes the parts' object names ("banner" gives "bannerIcon", "bannerText", "bannerAction").
    ActionMessage(const QString &name, IconLabel *icon, const QString &text, const QString &actionText, QWidget *parent);

    // Sets a style property of the button ("primary", "tone") and lets the style sheet see it.
    void setActionLook(const char *property, const QVariant &value);

    IconLabel *iconLabel() const { return _icon; }
    QLabel *textLabel() const { return _text; }

private:
    IconLabel *_icon;
    QLabel *_text;
    QPushButton *_action;
};
