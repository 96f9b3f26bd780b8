#pragma once

#include <QLineEdit>

class QLabel;

// A short number field with its unit ("kbps", "MB") shown muted inside its right end.
class UnitLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UnitLineEdit(const QString &unit, QWidget *parent = nullptr);

    QString unit() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeUnit();

    QLabel *_unit;
};
