#pragma once

#include <QWidget>
#include <chrono>

class QLineEdit;

// A time as three small fields, hours "시", minutes "분" and seconds "초", separated by " : ".
// A field whose text reads as a whole number replaces its component of the shown time (75 seconds
// is accepted and becomes 1:15); other text changes nothing. Fields being typed in keep their text.
class TimeInput : public QWidget {
    Q_OBJECT
public:
    explicit TimeInput(QWidget *parent = nullptr);

    // Whole seconds; milliseconds are dropped.
    void setTime(std::chrono::microseconds time);
    std::chrono::seconds time() const { return _time; }
    QLineEdit *field(int index) const { return _fields[index]; }

signals:
    // The user changed a component.
    void timeEdited(std::chrono::microseconds time);

private:
    void _edited(int index, const QString &text);
    void _showTime(bool allFields);

    QLineEdit *_fields[3];
    std::chrono::seconds _time{0};
};
