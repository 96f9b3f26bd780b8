#include "core/process/CurlFailure.h"

#include <QRegularExpression>

namespace CurlFailure {

Reading read(int exitCode, const QString &errorText)
{
    switch (exitCode) {
    case 5: // proxy not resolved
    case 6: // host not resolved
    case 7: // no connection
        return {Kind::unreachable};
    case 28: // a connect time-out, or under the speed limit for the stall time
        return {errorText.contains(QLatin1String("too slow")) ? Kind::noAnswer : Kind::unreachable};
    case 22: {
        static const QRegularExpression status(QStringLiteral("error: (\\d{3})"));
        const QRegularExpressionMatch match = status.match(errorText);
        const int code = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (code == 404 || code == 410)
            return {Kind::notOnServer, code};
        return code > 0 ? Reading{Kind::refused, code} : Reading{Kind::other};
    }
    case 18: // partial file
    case 52: // empty reply
    case 55: // send error
    case 56: // receive error
    case 92: // HTTP/2 stream error
        return {Kind::interrupted};
    case 35:
    case 51:
    case 53:
    case 54:
    case 58:
    case 59:
    case 60:
    case 77:
    case 80:
    case 82:
    case 83:
    case 90:
    case 91:
        return {Kind::insecure};
    case 23: // write error
        return {Kind::cannotWrite};
    default:
        return {Kind::other};
    }
}

} // namespace CurlFailure
