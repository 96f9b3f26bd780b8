#include "core/ExceptionText.h"

#include "core/VireltaException.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ProcessManager.h"

namespace ExceptionText {

QString of(const std::exception &error)
{
    // A program that could not start says so in its own words ("No such file or directory").
    if (const auto *start = dynamic_cast<const ProcessStartException *>(&error))
        return start->message();
    // So does a folder that cannot be made ("Cannot create directory: {path}").
    if (const auto *folder = dynamic_cast<const DirectoryException *>(&error))
        return folder->message();
    if (const auto *own = dynamic_cast<const VireltaException *>(&error))
        return own->toString();
    return QString::fromUtf8(error.what());
}

QString of(std::exception_ptr error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return of(e);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace ExceptionText
