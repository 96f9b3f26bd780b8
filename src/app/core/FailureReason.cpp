#include "core/FailureReason.h"

#include "core/VireltaException.h"
#include "core/process/ProcessManager.h"

#include <QCoreApplication>

namespace FailureReason {

QString firstLine(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}

QString of(const std::exception &failure)
{
    if (const auto *start = dynamic_cast<const ProcessStartException *>(&failure))
        return firstLine(start->message());
    if (const auto *error = dynamic_cast<const VireltaException *>(&failure)) {
        const QString detail = error->detail() ? firstLine(*error->detail()) : QString();
        return detail.isEmpty() ? error->message() : error->message() + QStringLiteral(": ") + detail;
    }
    return firstLine(QString::fromUtf8(failure.what()));
}

QString of(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return of(error);
    } catch (...) {
        return QCoreApplication::translate("FailureReason", "알 수 없는 오류");
    }
}

QString startupFailed(const std::exception &failure)
{
    return QCoreApplication::translate("FailureReason", "Virelta Pro를 시작하지 못했습니다: %1").arg(of(failure));
}

} // namespace FailureReason
