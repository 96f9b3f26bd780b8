#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Turns one channel's raw bytes into lines. Lines end at "\n", "\r\n" or a bare "\r"; a line
// split across reads is joined; bytes that are not UTF-8 become U+FFFD, and a character split
// across reads survives because its first bytes wait for the rest. A line longer than the cap is cut
// there so a flood without line ends cannot exhaust memory.
class LineSplitter {
public:
    explicit LineSplitter(qsizetype maxLineLength = 1 << 20);

    // Lines completed by these bytes.
    QStringList feed(const QByteArray &bytes);
    // The unterminated last line, if any; call once when the channel has ended.
    QStringList flush();

private:
    QStringList takeLines(bool atEnd);

    QByteArray _partialCharacter; // the start of a UTF-8 sequence whose rest has not arrived
    QString _pending;
    // How much of _pending is known to hold no line end: a long line arriving in small reads is
    // scanned once, not again from its start at every read.
    qsizetype _scanned = 0;
    bool _pendingCarriageReturn = false;
    qsizetype _maxLineLength;
};
