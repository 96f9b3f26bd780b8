// ffmpeg's output lines as the conversion reads them: every line goes to the progress parser's
// key=value reading and then, unless that made an event, to its statistics reading; the whole
// text goes to the error parser. Events must not depend on how the output was cut into reads.
#include "Fuzz.h"

#include "core/ClockText.h"
#include "core/ProgressText.h"
#include "core/ffmpeg/FFmpegErrorParser.h"
#include "core/ffmpeg/FFmpegProgressParser.h"

#include <chrono>
#include <cmath>

namespace {

constexpr const char *kTarget = "ffmpeg_progress";

struct Outcome {
    QList<ConvertProgress> events;
    QList<ConvertProgress> endings;
    std::optional<QString> error;
    bool operator==(const Outcome &) const = default;
};

bool sound(const ConvertProgress &event)
{
    return std::isfinite(event.progress) && event.progress >= 0.0 && event.progress <= 1.0 &&
           (!event.speed || std::isfinite(*event.speed));
}

Outcome run(const QStringList &lines, std::chrono::microseconds total)
{
    FFmpegProgressParser parser(QStringLiteral("fuzz"), total);
    Outcome outcome;
    QString errorText;
    for (const QString &line : lines) {
        errorText += line + QLatin1Char('\n');
        std::optional<ConvertProgress> event = parser.parseProgressLine(line);
        if (!event)
            event = parser.parseStderrLine(line);
        if (event) {
            Fuzz::check(sound(*event), kTarget, "an event's progress is outside 0..1 or not a number");
            // What the task list shows of it.
            if (const auto eta = event->eta())
                ProgressText::remainingTime(std::chrono::duration_cast<std::chrono::seconds>(*eta));
            if (event->currentTime)
                ClockText::of(std::chrono::duration_cast<std::chrono::seconds>(*event->currentTime));
            outcome.events << *event;
        }
    }
    outcome.endings << parser.completed() << parser.failed() << parser.cancelled();
    for (const ConvertProgress &ending : outcome.endings)
        Fuzz::check(sound(ending), kTarget, "a final event's progress is outside 0..1 or not a number");
    outcome.error = FFmpegErrorParser::parseError(errorText);
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    const Fuzz::ChunkedLines input(data, size);
    // Totals a conversion meets: unknown, the smallest, a short clip, the largest.
    static const std::chrono::microseconds totals[] = {std::chrono::microseconds(0), std::chrono::microseconds(1),
                                                       std::chrono::seconds(5), std::chrono::microseconds::max()};
    const std::chrono::microseconds total = totals[input.choice() % 4];
    const Outcome once = run(input.whole(), total);
    if (!(once == run(input.chunked(), total)))
        Fuzz::fail(kTarget, QStringLiteral("the events depend on how the output was cut into reads"));
    return 0;
}
