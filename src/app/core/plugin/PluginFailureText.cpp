#include "core/plugin/PluginFailureText.h"

#include "core/plugin/PluginException.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PluginFailureText", text);
}

} // namespace

namespace PluginFailureText {

QString notListed() { return tr("플러그인 목록에 없습니다"); }
QString unsupported() { return tr("이 운영체제에서는 쓸 수 없는 플러그인입니다"); }
QString dependencyCycle() { return tr("필요한 플러그인들이 서로를 필요로 합니다"); }
QString dependencyFailed(const QString &dependencyName, const QString &reason)
{
    return tr("필요한 플러그인 %1: %2").arg(dependencyName, reason);
}
QString unreachable() { return tr("사이트에 연결할 수 없습니다"); }
QString noAnswer() { return tr("응답이 없습니다"); }
QString interrupted() { return tr("다운로드가 중간에 끊겼습니다"); }
QString notOnServer() { return tr("서버에 플러그인 파일이 없습니다"); }
QString serverRefused(int httpStatus) { return tr("서버가 요청을 거절했습니다 (HTTP %1)").arg(httpStatus); }
QString insecureConnection() { return tr("안전한 연결을 맺을 수 없습니다"); }
QString downloadFailed() { return tr("내려받지 못했습니다"); }
QString checksumMismatch() { return tr("내려받은 파일의 체크섬이 맞지 않습니다"); }
QString archiveUnreadable() { return tr("내려받은 파일의 압축을 풀 수 없습니다"); }
QString archiveRefused() { return tr("압축 파일에 허용되지 않는 내용이 있습니다"); }
QString executableMissing() { return tr("플러그인에 실행 파일이 없습니다"); }
QString cannotWrite() { return tr("플러그인 폴더에 쓸 수 없습니다"); }
QString notReady() { return tr("플러그인 관리자가 준비되지 않았습니다"); }
QString unknown() { return tr("플러그인 작업을 마치지 못했습니다"); }

QString ofCurl(int exitCode, const QString &errorText)
{
    // curl's exit codes (its man page, "EXIT CODES").
    switch (exitCode) {
    case 5:  // proxy not resolved
    case 6:  // host not resolved
    case 7:  // no connection
        return unreachable();
    case 28: // a connect time-out, or under the speed limit for the stall time
        return errorText.contains(QLatin1String("too slow")) ? noAnswer() : unreachable();
    case 22: {
        static const QRegularExpression status(QStringLiteral("error: (\\d{3})"));
        const QRegularExpressionMatch match = status.match(errorText);
        const int code = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (code == 404 || code == 410)
            return notOnServer();
        return code > 0 ? serverRefused(code) : downloadFailed();
    }
    case 18: // partial file
    case 52: // empty reply
    case 55: // send error
    case 56: // receive error
    case 92: // HTTP/2 stream error
        return interrupted();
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
        return insecureConnection();
    case 23: // write error
        return cannotWrite();
    default:
        return downloadFailed();
    }
}

QString of(const std::exception &failure)
{
    if (const auto *plugin = dynamic_cast<const PluginException *>(&failure); plugin && !plugin->reason().isEmpty())
        return plugin->reason();
    return unknown();
}

} // namespace PluginFailureText
