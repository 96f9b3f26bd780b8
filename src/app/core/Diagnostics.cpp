/*
 * Sends tagged debug lines through the diag category, only while its debug level is on.
 */
#include "core/Diagnostics.h"

Q_LOGGING_CATEGORY(lcDiag, "virelta.diag", QtDebugMsg)

namespace Diagnostics {

bool enabled()
{
    return lcDiag().isDebugEnabled();
}

void print(const char *where, const QString &text)
{
    if (!enabled())
        return;
    // Logged under the category's name, so logging rules filter these lines.
    QMessageLogger(nullptr, 0, nullptr, lcDiag().categoryName()).debug().noquote().nospace()
        << '[' << where << "] " << text;
}

} // namespace Diagnostics
