#pragma once

#include <QAbstractButton>

// A button of the window's tool bar: a 16 px icon and a label. Active: it stands for what is
// shown now (accent icon and label on a faint accent background). Primary: the section's main
// action (accent fill, white icon and label); primary wins over active. Disabled: dimmed.
// Compact (a row too narrow for every label): the icon alone, the label in the tool tip; the
// label stays the button's accessible name.
class ToolBarButton : public QAbstractButton {
    Q_OBJECT
public:
    ToolBarButton(const QString &iconName, const QString &text, QWidget *parent = nullptr);

    void setIconName(const QString &name);
    QString iconName() const { return _iconName; }
    void setActive(bool active);
    bool isActive() const { return _active; }
    void setPrimary(bool primary);
    bool isPrimary() const { return _primary; }

    void setCompact(bool compact);
    bool isCompact() const { return _compact; }

    QSize sizeHint() const override;
    // The size with the label, whether compact or not.
    QSize fullSizeHint() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool showsLabel() const;

    QString _iconName;
    bool _active = false;
    bool _primary = false;
    bool _compact = false;
};
