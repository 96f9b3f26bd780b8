// yt-dlp's output lines as a download reads them: the progress parser and the tracker of the
// finished file see every line. Neither may depend on how the output was cut into reads.
#include "Fuzz.h"

#include "core/ProgressText.h"
#include "core/ytdlp/YtDlpOutputFileTracker.h"
#include "core/ytdlp/YtDlpProgressParser.h"

#include <cmath>

namespace {

constexpr const char *kTarget = "ytdlp_progress";

struct Outcome {
    QList<DownloadProgress> events;
    std::optional<QString> file;
    bool operator==(const Outcome &) const = default;
};

void checkSound(const DownloadProgress &event)
{
    Fuzz::check(std::isfinite(event.progress) && event.progress >= 0.0 && event.progress <= 1.0, kTarget,
                "an event's progress is outside 0..1 or not a number");
    Fuzz::check(event.downloadedBytes >= 0, kTarget, "an event has a negative byte count");
    Fuzz::check(!event.speed || (std::isfinite(*event.speed) && *event.speed >= 0.0), kTarget,
                "an event's speed is negative or not a number");
}

Outcome run(const QStringList &lines)
{
    YtDlpProgressParser parser;
    YtDlpOutputFileTracker tracker;
    Outcome outcome;
    for (const QString &line : lines) {
        tracker.feed(line);
        if (const std::optional<DownloadProgress> event = parser.parseLine(line, QStringLiteral("fuzz"))) {
            checkSound(*event);
            // What the download list shows of it.
            event->speedString();
            if (event->eta)
                ProgressText::remainingTime(*event->eta);
            outcome.events << *event;
        }
    }
    outcome.file = tracker.path();
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    const Fuzz::ChunkedLines input(data, size);
    if (!(run(input.whole()) == run(input.chunked())))
        Fuzz::fail(kTarget, QStringLiteral("the events depend on how the output was cut into reads"));
    return 0;
}
