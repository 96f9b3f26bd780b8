#pragma once

#include "Console.h"
#include "TaskOutcome.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

// Shows the running work of a command. On a terminal: one live line per running task (label,
// bar, percentage, speed, time remaining) redrawn in place, with finished tasks printed above
// the bars. Elsewhere: plain lines, one when a task starts, one per tenth of its progress and one
// when it ends. Failure reasons always go to standard error as one line each.
class ProgressPrinter : public QObject {
    Q_OBJECT
public:
    enum class Style { live, plain, silent };

    ProgressPrinter(Console &console, Style style, Console::Stream stream, QObject *parent = nullptr);
    ~ProgressPrinter() override;

    // Live bars on a terminal, plain lines elsewhere. When standard output carries a JSON
    // document, progress goes live to standard error if that is a terminal, else nowhere.
    static ProgressPrinter *create(Console &console, bool jsonOnStdout, QObject *parent = nullptr);

    void begin(const QString &key, const QString &label);
    void setLabel(const QString &key, const QString &label);
    // A fraction from 0 to 1, or none for work of unknown length (an elapsed time is shown).
    // `detail` follows the percentage: speed, time remaining, the step under way.
    void update(const QString &key, std::optional<double> fraction, const QString &detail = QString());
    // Removes the task's bar and prints its outcome; a failure's reason goes to standard error.
    void finish(const QString &key, const TaskOutcome &outcome);
    // A line above the bars (never in silent style).
    void note(const QString &line);
    // Erases the bars (live style); nothing more is drawn until the next update.
    void clear();

    bool isRunning(const QString &key) const;

private:
    struct Row {
        QString key;
        QString label;
        std::optional<double> fraction;
        QString detail;
        QElapsedTimer started;
        int lastPlainStep = 0;
    };

    Row *find(const QString &key);
    // Writes `text` to the progress stream (or to standard error) with the bars erased before
    // and drawn again after.
    void printAbove(const QString &text, Console::Stream stream);
    void render();
    QString eraseBlock();
    QString drawBlock();
    QString rowText(const Row &row, int width) const;
    QString outcomeLine(const TaskOutcome &outcome) const;

    Console &_console;
    Style _style;
    Console::Stream _stream;
    std::vector<Row> _rows;
    int _drawnLines = 0;
    bool _dirty = false;
    int _frame = 0;
    QTimer _timer;
};
