/*
 * Measures names in on-disk bytes and shortens the base, one whole grapheme at a time, until base
 * plus tail fits a byte limit.
 */
#include "core/FileNameFit.h"

#include <QFile>
#include <QTextBoundaryFinder>

namespace FileNameFit {

qsizetype byteLength(const QString &name)
{
    return QFile::encodeName(name).size();
}

QString fit(const QString &base, const QString &tail, int maxBytes)
{
    // If the tail alone exceeds maxBytes, room is negative, no grapheme fits and only the tail is
    // returned.
    const qsizetype room = maxBytes - byteLength(tail);
    if (byteLength(base) <= room)
        return base + tail;
    // Whole characters only: a syllable or an emoji is never split into invalid bytes.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, base);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    // Keeps graphemes while they fit: with room 7 and a Korean base, two syllables (6 bytes) are
    // kept and the third would make 9.
    for (qsizetype next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary()) {
        const qsizetype size = byteLength(base.mid(kept, next - kept));
        if (bytes + size > room)
            break;
        bytes += size;
        kept = next;
    }
    return base.left(kept) + tail;
}

} // namespace FileNameFit
