// Time and peak memory of LogService::initialize on a store of 100,000 records.
//
// Usage: bench_LogServiceInitialize [records]   (default 100000)
// Each scenario fills a fresh "logs" store in a temporary folder, then opens it with a new
// LogService and measures initialize (age pruning, count pruning, the check of what is left) and a
// getAllLogs afterwards. Peak memory is the resident high-water mark during the measured step
// (reset through /proc/self/clear_refs where the kernel allows it).

#include "core/store/KeyValueStore.h"
#include "services/LogService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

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

void scenario(QTextStream &out, const QString &title, int records, double oldShare)
{
    QTemporaryDir root;
    KeyValueStore::setRootDirectory(root.path());
    const DateTime now = DateTime::now();
    fill(records, oldShare, now);

    LogService service;
    service.setClock([now] { return now; });
    const qint64 rssBefore = statusKiB("VmRSS");
    const bool peakReset = resetPeak();
    QElapsedTimer timer;
    timer.start();
    QCoro::waitFor(service.initialize());
    const qint64 initMs = timer.elapsed();
    const qint64 peak = statusKiB("VmHWM");

    timer.restart();
    const qsizetype kept = service.getAllLogs().size();
    const qint64 readMs = timer.elapsed();

    out << title << '\n'
        << "  initialize: " << initMs << " ms, peak RSS " << peak << " KiB"
        << (peakReset ? "" : " (process high-water mark: reset not permitted)") << ", RSS before " << rssBefore
        << " KiB\n"
        << "  getAllLogs afterwards: " << kept << " records in " << readMs << " ms\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("virelta.diag=false"));
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    out << "LogService::initialize on " << records << " records\n";
    scenario(out, QStringLiteral("all within 30 days (pruned by count)"), records, 0.0);
    scenario(out, QStringLiteral("half older than 30 days (pruned by age, then by count)"), records, 0.5);
    scenario(out, QStringLiteral("10,000 within 30 days (nothing pruned, all checked)"), 10000, 0.0);
    return 0;
}
