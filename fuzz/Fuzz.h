#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

// What the fuzz targets share: quiet set-up, the failure that keeps an input, and the cutting of a
// text into the reads a child process's output arrives in.
namespace Fuzz {

// Once per process: diagnostics off (they would only slow the run down).
void setUp();

// Stops the run so the fuzzer keeps the input; `what` says which property broke.
[[noreturn]] void fail(const char *target, const QString &what);
inline void check(bool holds, const char *target, const char *what)
{
    if (!holds)
        fail(target, QString::fromLatin1(what));
}

// The input as a tool's output and the reads it is cut into. The last byte's low three bits are
// how many bytes before it give the lengths of the reads (each 1 to 256, used in turn); its high
// five bits are a free choice for the target. The rest is the text.
class ChunkedLines {
public:
    ChunkedLines(const std::uint8_t *data, std::size_t size);

    const QByteArray &text() const { return _text; }
    int choice() const { return _choice; }
    std::vector<QByteArray> chunks() const;

    // The lines of the text read in one piece, and read in the chosen pieces.
    QStringList whole() const;
    QStringList chunked() const;

    // Aborts unless both readings give the same lines.
    QStringList lines(const char *target) const;

private:
    QByteArray _text;
    std::vector<int> _lengths;
    int _choice = 0;
};

// 64 lower-case hexadecimal digits: the only digest form the installer compares.
bool isSha256Hex(const QString &text);

// The input as text, the way a tool's whole output reaches its reader (lenient UTF-8).
QString text(const std::uint8_t *data, std::size_t size);

} // namespace Fuzz
