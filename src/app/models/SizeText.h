#pragma once

#include <QString>

namespace SizeText {

// A byte count in 1,024-based units: "512 B", "1.5 KB", "10.0 MB", "1.25 GB" (gigabytes with two
// decimals, kilo- and megabytes with one, plain bytes below 1 KB).
QString bytes(qint64 count);

} // namespace SizeText
