#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// One row of a settings card: an icon, the title with a grey description line under it, and the
// controls at the right end. Every row but a card's first draws a thin line above itself, so a
// hidden row takes its line away with it.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    SettingsRow(const QString &iconName, const QString &title, QWidget *parent = nullptr);

    void setDescription(const QString &text);
    QString description() const;
    QString title() const;
    QLabel *descriptionLabel() const { return _description; }

    // Appended after the controls already there (owned by the row); one without an accessible name
    // takes the row's title.
    void addControl(QWidget *control);
    void setSeparated(bool separated);

private:
    QWidget *_line;
    QLabel *_title;
    QLabel *_description;
    QHBoxLayout *_controls;
};
