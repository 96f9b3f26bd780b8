// Lines per second of the progress parsers, on real tool output kept with the tests:
// ffmpeg's "-progress" channel and its statistics lines, and yt-dlp's download lines.
// Each runs with the debug console off (as the application runs) and on (its lines formatted and
// handed to a message handler that drops them, so the cost is the parser's, not the terminal's).
//
// Usage: bench_Parsers [Google Benchmark options]   (items_per_second is lines per second)

#include "core/ffmpeg/FFmpegProgressParser.h"
#include "core/ytdlp/YtDlpProgressParser.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <type_traits>

namespace {

QStringList fixtureLines(const char *relativePath)
{
    QFile file(QStringLiteral(VIRELTA_FIXTURES "/") + QLatin1String(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read fixture %s", relativePath);
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

template<typename Parser>
Parser makeParser()
{
    if constexpr (std::is_same_v<Parser, FFmpegProgressParser>)
        return FFmpegProgressParser(QStringLiteral("task"), std::chrono::seconds(10));
    else
        return Parser();
}

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// The debug console on or off for the benchmark's life.
void setDiagnostics(bool on)
{
    QLoggingCategory::setFilterRules(on ? QStringLiteral("virelta.diag=true") : QStringLiteral("virelta.diag=false"));
}

// Feeds every line of a fixture to a fresh parser each round.
template<typename Parser, typename Parse>
void parseLines(benchmark::State &state, const char *fixture, Parse parse)
{
    const QStringList lines = fixtureLines(fixture);
    setDiagnostics(state.range(0) != 0);
    for (auto _ : state) {
        Parser parser = makeParser<Parser>();
        for (const QString &line : lines)
            benchmark::DoNotOptimize(parse(parser, line));
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}

void ffmpegProgressChannel(benchmark::State &state)
{
    parseLines<FFmpegProgressParser>(
        state, "ffmpeg/convert.stdout",
        [](FFmpegProgressParser &parser, const QString &line) { return parser.parseProgressLine(line); });
}

void ffmpegStatisticsLines(benchmark::State &state)
{
    parseLines<FFmpegProgressParser>(
        state, "ffmpeg/convert.stderr",
        [](FFmpegProgressParser &parser, const QString &line) { return parser.parseStderrLine(line); });
}

void ytDlpLines(benchmark::State &state)
{
    parseLines<YtDlpProgressParser>(state, "ytdlp/download-merge.log",
                                    [](YtDlpProgressParser &parser, const QString &line) {
                                        return parser.parseLine(line, QStringLiteral("task"));
                                    });
}

} // namespace

BENCHMARK(ffmpegProgressChannel)->ArgName("diagnostics")->Arg(0)->Arg(1);
BENCHMARK(ffmpegStatisticsLines)->ArgName("diagnostics")->Arg(0)->Arg(1);
BENCHMARK(ytDlpLines)->ArgName("diagnostics")->Arg(0)->Arg(1);

int main(int argc, char **argv)
{
    qInstallMessageHandler(dropMessage);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
