/*
 * Judges a finished result by its probed length against the expected one, allowing a shortfall.
 * verify waits for the probe, turns a probe failure into a reason, and passes the length to judge.
 */
#include "core/ffmpeg/ResultCheck.h"

#include "core/ClockText.h"
#include "core/Diagnostics.h"
#include "core/ExceptionText.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

QString clock(std::chrono::microseconds duration)
{
    // Whole seconds only; the fraction is cut off.
    return ClockText::of(std::chrono::duration_cast<std::chrono::seconds>(duration));
}

} // namespace

std::chrono::microseconds ResultCheck::tolerance(std::chrono::microseconds expected)
{
    // Example: 30 s expected allows 3 s; 5 s expected allows 1 s, since a tenth would be 0.5 s.
    return std::max<std::chrono::microseconds>(std::chrono::seconds(1), expected / 10);
}

std::optional<QString> ResultCheck::judge(std::chrono::microseconds actual, std::chrono::microseconds expected)
{
    if (expected.count() <= 0)
        return std::nullopt;
    if (actual.count() <= 0)
        return QCoreApplication::translate("ResultCheck", "결과 파일이 완전하지 않습니다 (길이를 알 수 없음)");
    // Example: with 60 s expected the tolerance is 6 s, so 53.9 s fails and 54 s passes.
    if (actual < expected - tolerance(expected))
        return QCoreApplication::translate("ResultCheck", "결과 파일이 완전하지 않습니다 (길이 %1, 예상 %2)")
            .arg(clock(actual), clock(expected));
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> ResultCheck::verify(QCoro::Task<MediaInfo> probing,
                                                        std::chrono::microseconds expected)
{
    std::chrono::microseconds actual{0};
    try {
        const MediaInfo info = co_await std::move(probing);
        actual = info.duration;
    } catch (const std::exception &error) {
        Diagnostics::print("ResultCheck.verify", ExceptionText::of(error));
        // Any exception from the probe counts as an unreadable result.
        co_return QCoreApplication::translate("ResultCheck", "결과 파일이 완전하지 않습니다 (읽을 수 없는 파일)");
    }
    co_return judge(actual, expected);
}
