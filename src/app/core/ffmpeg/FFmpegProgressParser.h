#pragma once

#include "models/ConvertProgress.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <optional>

// Turns the output lines of one ffmpeg conversion into progress events. ffmpeg runs with
// "-progress pipe:1", so standard output carries blocks of key=value lines closed by
// "progress=continue" or "progress=end"; standard error carries its one-line statistics. Both are
// read; the latest values are kept, so every event carries the state after its line.
class FFmpegProgressParser {
public:
    FFmpegProgressParser(QString taskId, std::chrono::microseconds totalDuration);

    // The key=value channel: buffers the pair; a "progress" key closes the block into an event.
    std::optional<ConvertProgress> parseProgressLine(const QString &line);
    // The statistics channel: any line with "frame=" or "time=" updates what it shows.
    std::optional<ConvertProgress> parseStderrLine(const QString &line);

    // Final events.
    ConvertProgress completed() const;
    ConvertProgress failed() const;
    ConvertProgress cancelled() const;

    const QString &taskId() const { return _taskId; }
    std::chrono::microseconds totalDuration() const { return _totalDuration; }
    std::optional<qint64> frame() const { return _frame; }
    std::optional<double> fps() const { return _fps; }
    std::optional<double> bitrate() const { return _bitrate; } // kbit/s
    std::optional<double> speed() const { return _speed; }
    std::optional<std::chrono::microseconds> currentTime() const { return _currentTime; }
    std::optional<qint64> totalSize() const { return _totalSize; } // bytes

private:
    ConvertProgress _buildProgressFromBuffer();
    // Position ÷ total, clamped to [0, 1]; 0 without a position or a total.
    double fraction() const;
    bool canComputeFraction() const;
    ConvertProgress event(double progress, TaskStatus state) const;

    QString _taskId;
    std::chrono::microseconds _totalDuration;
    std::optional<qint64> _frame;
    std::optional<double> _fps;
    std::optional<double> _bitrate;
    std::optional<double> _speed;
    std::optional<std::chrono::microseconds> _currentTime;
    std::optional<qint64> _totalSize;
    QHash<QString, QString> _buffer;
};
