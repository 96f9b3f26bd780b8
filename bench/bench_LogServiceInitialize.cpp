// Time and peak memory of LogService::initialize on a store of 100,000 records.
//
// Usage: bench_LogServiceInitialize [records] [rounds]   (defaults 100000 and 3)
// Each round of a scenario fills a fresh "logs" store in a temporary folder, then opens it with a
// new LogService and measures initialize (age pruning, count pruning, the check of what is left)
// and a getAllLogs afterwards; the medians are printed (target for initialize: 0.2 s). Peak memory is the resident high-water mark during the measured step
// (reset through /proc/self/clear_refs where the kernel allows it).

#include "core/store/KeyValueStore.h"
#include "services/LogService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;

namespace {

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

void fill(int records, double oldShare, const DateTime &now)
{
    KeyValueStore store(QStringLiteral("logs"));
    store.open();
    const int old = static_cast<int>(records * oldShare);
    for (int i = 0; i < records; ++i) {
        LogEntry entry;
        entry.id = QStringLiteral("%1-0000-4000-8000-000000000000").arg(i, 8, 16, QLatin1Char('0'));
        // Spread over the last 29 days, or over the 30 days before the cut-off for the old share.
        const auto age = std::chrono::microseconds((i % 2500000) * 1000000LL);
        entry.timestamp = i < old ? now - 31 * 24h - age : now - age;
        entry.level = static_cast<LogLevel>(i % 5);
        entry.category = static_cast<LogCategory>(i % 7);
        entry.message = QStringLiteral("변환 완료: /home/user/Videos/clip_%1.mp4 → clip_%1_converted.mkv").arg(i);
        if (i % 3 == 0)
            entry.taskId = entry.id;
        if (i % 10 == 0) {
            entry.details = QStringLiteral("Conversion failed: Invalid data found when processing input");
            entry.metadata = nlohmann::ordered_json::parse(R"({"exitCode":1,"encoder":"libx264","fps":29.97})");
        }
        store.put(entry.id, entry.toJsonText(), entry.timestamp.microsecondsSinceEpoch());
    }
}

struct Round {
    qint64 initMs = 0;
    qint64 peakKiB = 0;
    bool peakReset = false;
    qsizetype kept = 0;
    qint64 readMs = 0;
};

Round measure(int records, double oldShare)
{
    QTemporaryDir root;
    KeyValueStore::setRootDirectory(root.path());
    const DateTime now = DateTime::now();
    fill(records, oldShare, now);

    LogService service;
    service.setClock([now] { return now; });
    Round round;
    round.peakReset = resetPeak();
    QElapsedTimer timer;
    timer.start();
    QCoro::waitFor(service.initialize());
    round.initMs = timer.elapsed();
    round.peakKiB = statusKiB("VmHWM");

    timer.restart();
    round.kept = service.getAllLogs().size();
    round.readMs = timer.elapsed();
    return round;
}

template <typename Field>
qint64 median(std::vector<Round> rounds, Field field)
{
    std::sort(rounds.begin(), rounds.end(), [&](const Round &a, const Round &b) { return field(a) < field(b); });
    return field(rounds[rounds.size() / 2]);
}

void scenario(QTextStream &out, const QString &title, int records, double oldShare, int count)
{
    std::vector<Round> rounds;
    QStringList each;
    for (int i = 0; i < count; ++i) {
        rounds.push_back(measure(records, oldShare));
        each << QString::number(rounds.back().initMs);
    }
    const qint64 initMs = median(rounds, [](const Round &r) { return r.initMs; });
    out << title << '\n'
        << "  initialize: " << initMs << " ms median (" << each.join(QStringLiteral(", ")) << " ms; target 200 ms: "
        << (initMs <= 200 ? "met" : "not met") << ")\n"
        << "  peak RSS " << median(rounds, [](const Round &r) { return r.peakKiB; }) << " KiB"
        << (rounds.front().peakReset ? "" : " (process high-water mark: reset not permitted)") << '\n'
        << "  getAllLogs afterwards: " << rounds.front().kept << " records in "
        << median(rounds, [](const Round &r) { return r.readMs; }) << " ms\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("virelta.diag=false"));
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
    QTextStream out(stdout);
    out << "LogService::initialize on " << records << " records, median of " << rounds << " rounds\n";
    scenario(out, QStringLiteral("all within 30 days (pruned by count)"), records, 0.0, rounds);
    scenario(out, QStringLiteral("half older than 30 days (pruned by age, then by count)"), records, 0.5, rounds);
    scenario(out, QStringLiteral("10,000 within 30 days (nothing pruned, all checked)"), 10000, 0.0, rounds);
    return 0;
}
