#pragma once

#include <QWidget>

class IconLabel;
class QHBoxLayout;
class QLabel;

// The heading of a group: an optional muted 16 px icon, the title (14 px semi-bold) and an
// optional widget at the right end (a count, a text button).
class SectionHeader : public QWidget {
    Q_OBJECT
public:
    explicit SectionHeader(const QString &title, const QString &iconName = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QLabel *titleLabel() const { return _title; }

    // Takes ownership; replaces (and deletes) an earlier trailing widget.
    void setTrailingWidget(QWidget *widget);
    QWidget *trailingWidget() const { return _trailing; }

private:
    QHBoxLayout *_layout;
    IconLabel *_icon = nullptr;
    QLabel *_title;
    QWidget *_trailing = nullptr;
};
