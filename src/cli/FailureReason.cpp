/*
 * Reduces a failure to one line for standard error: of rethrows the stored exception to dispatch
 * on its type, and firstLine cuts a multi-line text down to its first line with content.
 */
#include "FailureReason.h"

#include "core/VireltaException.h"
#include "core/process/ProcessManager.h"

namespace FailureReason {

QString firstLine(const QString &text)
{
    // e.g. "\n  \n  Bad header \nmore" gives "Bad header"; a text with no visible characters gives
    // an empty string.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}

QString of(std::exception_ptr failure)
{
    try {
        // Rethrowing is how the exception_ptr's type is examined; the handlers are tried in order,
        // the most specific first.
        std::rethrow_exception(failure);
    } catch (const VireltaException &error) {
        // An empty or blank detail leaves the message alone; otherwise the detail's first line
        // follows after a colon.
        const QString detail = error.detail() ? firstLine(*error.detail()) : QString();
        return detail.isEmpty() ? error.message() : error.message() + QStringLiteral(": ") + detail;
    } catch (const ProcessStartException &error) {
        return firstLine(error.message());
    } catch (const std::exception &error) {
        return firstLine(QString::fromUtf8(error.what()));
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace FailureReason
