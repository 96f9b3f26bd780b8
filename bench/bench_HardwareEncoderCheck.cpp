// Cost of the hardware encoder check with this machine's ffmpeg: the first check (the listing and
// one test encode per listed family) and a later one that reads the kept result.
//
// Usage: bench_HardwareEncoderCheck [rounds]   (default 5)
// Each round points XDG_DATA_HOME at a fresh temporary folder, so its first check finds no kept
// result. Printed: medians of wall time and processor time (this process and its children, user +
// system). Target: at most 1 s of processor time for a first check on a machine without hardware.

#include "core/ffmpeg/HardwareEncoderCheck.h"
#include "core/process/ToolLocator.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double cpuSeconds()
{
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total +=
            usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    }
    return total;
}

struct Sample {
    double wall = 0;
    double cpu = 0;
    int testEncodes = 0;
    qsizetype families = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QCoro::Task<Sample> measure(HardwareEncoderCheck &check)
{
    const int before = check.testEncodesRun();
    const double cpu = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    auto checking = check.check();
    const QList<HardwareFamilyStatus> families = co_await std::move(checking);
    Sample sample;
    sample.wall = timer.nsecsElapsed() / 1e9;
    sample.cpu = cpuSeconds() - cpu;
    sample.testEncodes = check.testEncodesRun() - before;
    sample.families = families.size();
    co_return sample;
}

QCoro::Task<> run(int rounds)
{
    std::vector<double> firstWall, firstCpu, laterWall, laterCpu;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        HardwareEncoderCheck first(ToolLocator::standard());
        auto measuring = measure(first);
        const Sample a = co_await std::move(measuring);
        HardwareEncoderCheck later(ToolLocator::standard());
        auto measuringLater = measure(later);
        const Sample b = co_await std::move(measuringLater);
        std::printf("round %d: first %.3f s wall, %.3f s CPU (%lld families, %d test encodes); "
                    "cached %.4f s wall, %.4f s CPU (%d test encodes)\n",
                    round + 1, a.wall, a.cpu, static_cast<long long>(a.families), a.testEncodes, b.wall, b.cpu,
                    b.testEncodes);
        firstWall.push_back(a.wall);
        firstCpu.push_back(a.cpu);
        laterWall.push_back(b.wall);
        laterCpu.push_back(b.cpu);
    }
    std::printf("median first check:  %.3f s wall, %.3f s CPU\n", median(firstWall), median(firstCpu));
    std::printf("median cached check: %.4f s wall, %.4f s CPU\n", median(laterWall), median(laterCpu));
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("virelta.diag=false"));
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    QTimer::singleShot(0, &app, [rounds] { QCoro::Task<> running = run(rounds); });
    return app.exec();
}
