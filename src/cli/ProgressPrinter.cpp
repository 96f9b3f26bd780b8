/*
 * Keeps a list of running task rows, each under a caller-chosen key, and shows them in one of
 * three styles fixed at construction. In live style a 200 ms timer redraws the block of bars in
 * place: eraseBlock moves the cursor up over the lines last drawn and clears them, and drawBlock
 * writes one line per row and records how many it wrote, so the two always run as a pair in that
 * order. Plain style writes a start line, a line at each new tenth and an outcome line. Silent
 * style writes only failure reasons, to standard error. Outside text goes through printAbove so it
 * lands above the bars; the timer runs only while rows exist.
 */
#include "ProgressPrinter.h"

#include "TerminalText.h"

#include "core/ClockText.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Character cells in a bar; each filled or empty cell is one block character.
constexpr int kBarWidth = 20;
// Labels are cut or padded to this many columns so that the bars of all rows start in the same
// column.
constexpr int kLabelWidth = 24;
// Redraws at most this often; the spinner and elapsed times move on the same beat.
constexpr std::chrono::milliseconds kFrame(200);

// Field width 5 with one decimal: 0.05 gives "  5.0%" and 1.0 gives "100.0%", so the text keeps
// the same width as it grows.
QString percentText(double fraction)
{
    return QStringLiteral("%1%").arg(fraction * 100.0, 5, 'f', 1);
}

} // namespace

ProgressPrinter::ProgressPrinter(Console &console, Style style, Console::Stream stream, QObject *parent)
    : QObject(parent), _console(console), _style(style), _stream(stream)
{
    _timer.setInterval(kFrame);
    // Each tick advances the spinner frame; render then skips the write when nothing changed and
    // no row has unknown length.
    connect(&_timer, &QTimer::timeout, this, [this] {
        ++_frame;
        render();
    });
}

ProgressPrinter::~ProgressPrinter()
{
    // Takes the bars off the screen so they do not stay behind once the printer is gone.
    clear();
}

// For example, output piped without --json gives plain lines on stdout; --json with stderr a
// terminal gives live bars on stderr; --json with stderr redirected gives silent.
ProgressPrinter *ProgressPrinter::create(Console &console, bool jsonOnStdout, QObject *parent)
{
    if (!jsonOnStdout) {
        const Style style = console.isTerminal(Console::Stream::out) ? Style::live : Style::plain;
        return new ProgressPrinter(console, style, Console::Stream::out, parent);
    }
    const Style style = console.isTerminal(Console::Stream::err) ? Style::live : Style::silent;
    return new ProgressPrinter(console, style, Console::Stream::err, parent);
}

void ProgressPrinter::begin(const QString &key, const QString &label)
{
    // A key already running is ignored, keeping the first row's label and start time.
    if (find(key))
        return;
    Row row;
    row.key = key;
    row.label = TerminalText::printable(label);
    row.started.start();
    _rows.push_back(row);
    if (_style == Style::plain)
        _console.write(_stream, tr("시작: %1\n").arg(label));
    _dirty = true;
    // The first row starts the timer, and render draws it at once instead of waiting a frame.
    if (_style == Style::live && !_timer.isActive()) {
        _timer.start();
        render();
    }
}

void ProgressPrinter::setLabel(const QString &key, const QString &label)
{
    // An unknown key is ignored; the new label shows at the next redraw.
    if (Row *row = find(key)) {
        row->label = TerminalText::printable(label);
        _dirty = true;
    }
}

void ProgressPrinter::update(const QString &key, std::optional<double> fraction, const QString &detail)
{
    Row *row = find(key);
    if (!row)
        return;
    // Out-of-range values are pinned, so 1.3 draws as a full bar.
    if (fraction)
        fraction = std::clamp(*fraction, 0.0, 1.0);
    row->fraction = fraction;
    row->detail = TerminalText::printable(detail);
    _dirty = true;
    if (_style == Style::plain && fraction) {
        // One line per tenth reached, so a log shows that the work moves without flooding it.
        const int step = static_cast<int>(std::floor(*fraction * 10.0 + 1e-9));
        if (step > row->lastPlainStep && step < 10) {
            row->lastPlainStep = step;
            const QString suffix = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
            _console.write(_stream, QStringLiteral("%1: %2%%3\n").arg(row->label).arg(step * 10).arg(suffix));
        }
    }
}

void ProgressPrinter::finish(const QString &key, const TaskOutcome &outcome)
{
    // Removes every row with this key; an unknown key still gets its outcome printed.
    _rows.erase(std::remove_if(_rows.begin(), _rows.end(), [&key](const Row &row) { return row.key == key; }),
                _rows.end());
    _dirty = true;
    if (_style != Style::silent)
        printAbove(outcomeLine(outcome) + QLatin1Char('\n'), _stream);
    // The reason goes to standard error in every style, silent included, with an empty text when
    // the outcome carries no error.
    if (outcome.status == TaskOutcome::Status::failed)
        printAbove(QStringLiteral("virelta: %1: %2\n").arg(outcome.label, outcome.error.value_or(QString())),
                   Console::Stream::err);
    // In live style the block was already redrawn without this row; with no rows left there is
    // nothing to animate.
    if (_rows.empty())
        _timer.stop();
}

void ProgressPrinter::note(const QString &line)
{
    if (_style != Style::silent)
        printAbove(line + QLatin1Char('\n'), _stream);
}

void ProgressPrinter::clear()
{
    _timer.stop();
    if (_style == Style::live && _drawnLines > 0)
        _console.writeRaw(_stream, eraseBlock());
    // Reset even when nothing was erased, so a later eraseBlock never moves up over lines that are
    // gone.
    _drawnLines = 0;
}

bool ProgressPrinter::isRunning(const QString &key) const
{
    return std::any_of(_rows.cbegin(), _rows.cend(), [&key](const Row &row) { return row.key == key; });
}

// The pointer goes into the vector, so it stops being valid after any begin or finish.
ProgressPrinter::Row *ProgressPrinter::find(const QString &key)
{
    const auto it = std::find_if(_rows.begin(), _rows.end(), [&key](const Row &row) { return row.key == key; });
    return it == _rows.end() ? nullptr : &*it;
}

void ProgressPrinter::printAbove(const QString &outsideText, Console::Stream stream)
{
    // Live output mixes the bars' cursor movements with the text, so it is written raw: the
    // text itself is made printable here, the bars' labels when they are set.
    const QString text = TerminalText::printable(outsideText);
    // Plain and silent styles have no bars to move; silent only reaches this for failure reasons.
    if (_style != Style::live) {
        _console.write(stream, text);
        return;
    }
    if (stream == _stream) {
        // In this order: each changes how many lines are on screen.
        const QString erase = eraseBlock();
        const QString draw = drawBlock();
        // Erase, text and redraw go out in a single write.
        _console.writeRaw(_stream, erase + text + draw);
        return;
    }
    // The other stream usually shares the terminal: take the bars away while it writes.
    _console.writeRaw(_stream, eraseBlock());
    _console.write(stream, text);
    _console.writeRaw(_stream, drawBlock());
}

void ProgressPrinter::render()
{
    if (_style != Style::live)
        return;
    // A row with no fraction shows a moving block and a running clock, so it needs a redraw every
    // frame even when no update came.
    const bool moving = std::any_of(_rows.cbegin(), _rows.cend(), [](const Row &row) { return !row.fraction; });
    if (!_dirty && !moving)
        return;
    const QString erase = eraseBlock();
    _console.writeRaw(_stream, erase + drawBlock());
}

QString ProgressPrinter::eraseBlock()
{
    if (_drawnLines == 0)
        return QString();
    // To the start of the first bar line, then clear to the end of the screen.
    const QString text = QStringLiteral("\x1b[%1F\x1b[J").arg(_drawnLines);
    // Zeroed so a second erase before the next draw moves nowhere.
    _drawnLines = 0;
    return text;
}

QString ProgressPrinter::drawBlock()
{
    QString text;
    // One column less than the terminal, so a line never wraps and the cursor arithmetic holds.
    const int width = _console.width(_stream) - 1;
    for (const Row &row : _rows)
        text += rowText(row, width) + QLatin1Char('\n');
    _drawnLines = static_cast<int>(_rows.size());
    _dirty = false;
    return text;
}

QString ProgressPrinter::rowText(const Row &row, int width) const
{
    QString bar;
    QString amount;
    if (row.fraction) {
        // For example 0.42 gives round(8.4) = 8 full cells and 12 light ones.
        const int filled = static_cast<int>(std::round(*row.fraction * kBarWidth));
        bar = QString(filled, QChar(0x2588)) + QString(kBarWidth - filled, QChar(0x2591));
        amount = percentText(*row.fraction);
    } else {
        // Work of unknown length: a block that travels along the bar.
        const int span = kBarWidth - 3;
        // The block bounces: with span 17 the position runs through 0–33, and frame 20 gives
        // position 20, offset 34 − 20 = 14, so 14 spaces, 3 blocks and 3 spaces.
        const int position = span > 0 ? _frame % (2 * span) : 0;
        const int offset = position < span ? position : 2 * span - position;
        bar = QString(offset, QLatin1Char(' ')) + QString(3, QChar(0x2588)) +
              QString(kBarWidth - 3 - offset, QLatin1Char(' '));
        amount = ClockText::of(std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::milliseconds(row.started.elapsed())));
    }
    QString line = TerminalText::pad(row.label, kLabelWidth) + QStringLiteral(" [") + bar + QStringLiteral("] ") + amount;
    if (!row.detail.isEmpty())
        line += QStringLiteral("  ") + row.detail;
    // The whole line, detail included, is cut to the width with an ellipsis, so a long detail
    // never wraps.
    return TerminalText::fit(line, width);
}

QString ProgressPrinter::outcomeLine(const TaskOutcome &outcome) const
{
    switch (outcome.status) {
    case TaskOutcome::Status::completed:
        return outcome.output ? tr("완료: %1 → %2").arg(outcome.label, *outcome.output)
                              : tr("완료: %1").arg(outcome.label);
    case TaskOutcome::Status::failed:
        return tr("실패: %1").arg(outcome.label);
    case TaskOutcome::Status::notStarted:
        return tr("시작 안 함: %1").arg(outcome.label);
    case TaskOutcome::Status::cancelled:
        return tr("취소: %1").arg(outcome.label);
    }
    // Reached only for a status value outside the enumerators.
    return QString();
}
