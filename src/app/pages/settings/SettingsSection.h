#pragma once

#include <QWidget>

class Card;
class SettingsRow;

// One section of the settings screen: a header (icon and bold title) over a card of rows.
class SettingsSection : public QWidget {
    Q_OBJECT
public:
    SettingsSection(const QString &iconName, const QString &title, QWidget *parent = nullptr);

    // Appends a row to the card (lines between rows).
    SettingsRow *addRow(SettingsRow *row);
    // Appends any widget to the card (the tool panel).
    void addWidget(QWidget *widget);
    Card *card() const { return _card; }

private:
    Card *_card;
    int _rows = 0;
};
