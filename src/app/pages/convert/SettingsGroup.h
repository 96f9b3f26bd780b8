#pragma once

#include <QWidget>

class QVBoxLayout;
class SectionHeader;

// One labelled group of an encoding-settings panel: its caption, then its controls below. The
// caption is also the accessible name of an added control that has none.
class SettingsGroup : public QWidget {
    Q_OBJECT
public:
    explicit SettingsGroup(const QString &caption, QWidget *parent = nullptr);

    SectionHeader *header() const { return _header; }
    void addWidget(QWidget *widget);
    void addLayout(QLayout *layout);

private:
    QVBoxLayout *_layout;
    SectionHeader *_header;
    QString _caption;
};
