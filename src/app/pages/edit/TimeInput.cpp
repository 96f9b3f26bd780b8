/*
 * Edits a duration as three fields for hours, minutes and seconds, and holds the value in whole
 * seconds. Each keystroke rebuilds the total from the edited field and the other two parts of the
 * held time, then emits timeEdited. Finishing an edit rewrites all fields in normalised form, and
 * setTime() redisplays every field except the one with focus.
 */
#include "pages/edit/TimeInput.h"

#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Seconds per field, in field order.
constexpr qint64 kUnits[3] = {3600, 60, 1};

// Splits a total into field values; hours are not wrapped, so 3725 s gives 1, 2 and 5.
qint64 component(qint64 seconds, int index)
{
    switch (index) {
    case 0: return seconds / 3600;
    case 1: return seconds % 3600 / 60;
    default: return seconds % 60;
    }
}
} // namespace

TimeInput::TimeInput(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingXs);
    const QString placeholders[3] = {tr("시"), tr("분"), tr("초")};
    const char *names[3] = {"hours", "minutes", "seconds"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            auto *separator = new PlainLabel(QStringLiteral(":"), this);
            separator->setProperty("role", QStringLiteral("muted"));
            layout->addWidget(separator);
        }
        _fields[i] = new QLineEdit(this);
        _fields[i]->setObjectName(QString::fromLatin1(names[i]));
        _fields[i]->setPlaceholderText(placeholders[i]);
        _fields[i]->setAccessibleName(placeholders[i]);
        _fields[i]->setAlignment(Qt::AlignCenter);
        _fields[i]->setFixedWidth(48);
        layout->addWidget(_fields[i]);
        connect(_fields[i], &QLineEdit::textEdited, this, [this, i](const QString &text) { _edited(i, text); });
        connect(_fields[i], &QLineEdit::editingFinished, this, [this] { _showTime(true); });
    }
    layout->addStretch();
    _showTime(true);
}

void TimeInput::setTime(std::chrono::microseconds time)
{
    // Truncates to whole seconds, so 90.7 s becomes 90 s.
    _time = std::chrono::duration_cast<std::chrono::seconds>(time);
    _showTime(false);
}

void TimeInput::_edited(int index, const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return;
    qint64 seconds = 0;
    for (int i = 0; i < 3; ++i)
        seconds += (i == index ? value : component(_time.count(), i)) * kUnits[i];
    _time = std::chrono::seconds(seconds);
    emit timeEdited(std::chrono::microseconds(_time));
}

void TimeInput::_showTime(bool allFields)
{
    for (int i = 0; i < 3; ++i) {
        if (!allFields && _fields[i]->hasFocus())
            continue;
        // Two digits with zero padding; hours beyond 99 take more digits.
        _fields[i]->setText(QStringLiteral("%1").arg(component(_time.count(), i), 2, 10, QLatin1Char('0')));
    }
}
