/*
 * Picks the largest 1,024-based unit the count reaches and prints the count in it with
 * floating-point division and a fixed number of decimals.
 */
#include "models/SizeText.h"

namespace SizeText {

QString bytes(qint64 count)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = kKiB * 1024;
    constexpr qint64 kGiB = kMiB * 1024;
    if (count >= kGiB)
        return QString::number(static_cast<double>(count) / kGiB, 'f', 2) + QStringLiteral(" GB");
    if (count >= kMiB)
        return QString::number(static_cast<double>(count) / kMiB, 'f', 1) + QStringLiteral(" MB");
    // Tested after the larger units, so only counts below 1,024, negative ones included, print as
    // plain bytes; 1,536 goes on to give "1.5 KB".
    if (count < kKiB)
        return QString::number(count) + QStringLiteral(" B");
    return QString::number(static_cast<double>(count) / kKiB, 'f', 1) + QStringLiteral(" KB");
}

} // namespace SizeText
