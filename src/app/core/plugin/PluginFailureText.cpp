/*
 * Turns a failed plugin operation into the short sentence a card shows, looked up in the
 * translations at each call so it follows the current language. Curl failures go through
 * CurlFailure's reading: two kinds get plugin wording and the rest FailureReason's. Any other
 * failure gives its PluginException reason, or unknown().
 */
#include "core/plugin/PluginFailureText.h"

#include "core/FailureReason.h"
#include "core/plugin/PluginException.h"
#include "core/process/CurlFailure.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    // Every sentence here shares the one translation context "PluginFailureText".
    return QCoreApplication::translate("PluginFailureText", text);
}

} // namespace

namespace PluginFailureText {

QString notListed() { return tr("플러그인 목록에 없습니다"); }
QString unsupported() { return tr("이 운영체제에서는 쓸 수 없는 플러그인입니다"); }
QString dependencyCycle() { return tr("필요한 플러그인들이 서로를 필요로 합니다"); }
QString dependencyFailed(const QString &dependencyName, const QString &reason)
{
    // Both values are filled in one pass, so a "%1" inside the name is not read as a placeholder.
    return tr("필요한 플러그인 %1: %2").arg(dependencyName, reason);
}
QString notOnServer() { return tr("서버에 플러그인 파일이 없습니다"); }
QString archiveRefused() { return tr("압축 파일에 허용되지 않는 내용이 있습니다"); }
QString executableMissing() { return tr("플러그인에 실행 파일이 없습니다"); }
QString cannotWrite() { return tr("플러그인 폴더에 쓸 수 없습니다"); }
QString notReady() { return tr("플러그인 관리자가 준비되지 않았습니다"); }
QString unknown() { return tr("플러그인 작업을 마치지 못했습니다"); }

QString ofCurl(int exitCode, const QString &errorText)
{
    const CurlFailure::Reading reading = CurlFailure::read(exitCode, errorText);
    switch (reading.kind) {
    case CurlFailure::Kind::notOnServer: return notOnServer();
    case CurlFailure::Kind::cannotWrite: return cannotWrite();
    // Every other kind, timeouts and HTTP errors alike, keeps the shared download wording.
    default: return FailureReason::ofCurl(reading);
    }
}

QString of(const std::exception &failure)
{
    // A PluginException raised with an empty reason also falls through to unknown().
    if (const auto *plugin = dynamic_cast<const PluginException *>(&failure); plugin && !plugin->reasonNow().isEmpty())
        return plugin->reasonNow();
    return unknown();
}

QString of(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return of(error);
    } catch (...) {
        // Something thrown that is not a std::exception still yields a sentence.
        return unknown();
    }
}

} // namespace PluginFailureText
