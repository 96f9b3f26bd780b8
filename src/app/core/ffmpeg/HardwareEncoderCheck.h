#pragma once

#include "core/ffmpeg/HardwareFamilyStatus.h"
#include "core/process/ProcessManager.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <chrono>
#include <memory>
#include <optional>

class ToolLocator;

// Which hardware encoder families work on this machine, proven by a test encode rather than
// taken from ffmpeg's listing: ffmpeg lists NVENC, Quick Sync and VA-API whether or not such
// hardware is present, and a conversion on a family that is only listed fails.
//
// For each family the installed ffmpeg lists (none is tried that it does not list), one after
// the other, ffmpeg encodes five black frames with the family's H.264 encoder (H.265, then AV1
// when it lists no H.264 one) into nothing; exit status 0 within kTestTimeout proves the family.
// The outcome is kept per ffmpeg build (its canonical path, size and modification time) in
// {data}/hardware-encoders.json, so later checks, in this run or the next, run nothing until
// ffmpeg changes. A cache file that cannot be read or is not ours is ignored and rewritten.
class HardwareEncoderCheck : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kTestTimeout{8};
    static constexpr std::chrono::seconds kListingTimeout{10};
    // Builds remembered in the cache file (several ffmpeg programs: the system's, a custom one).
    static constexpr int kCachedBuilds = 8;

    // Finds ffmpeg through `tools`, which must outlive the check.
    explicit HardwareEncoderCheck(ToolLocator &tools, QObject *parent = nullptr);
    ~HardwareEncoderCheck() override;

    // The families the ffmpeg found now lists, in HardwareAccel's order, each with its encoders
    // and whether its test encode worked. Never throws: without ffmpeg, or when its listing
    // fails, the list is empty (and nothing is cached). Keeps the result and emits `checked`,
    // unless a check started later has already done so.
    QCoro::Task<QList<HardwareFamilyStatus>> check();
    // The verified families of a check.
    QCoro::Task<QList<HardwareAccel>> verifiedFamilies();

    // The newest check's result; none before a check has finished.
    const std::optional<QList<HardwareFamilyStatus>> &result() const { return _result; }
    // The verified families of that result; empty before.
    QList<HardwareAccel> verified() const;
    // Test encodes this object has started (for tests and the bench).
    int testEncodesRun() const { return _testEncodes; }

    // {data}/hardware-encoders.json
    static QString cacheFilePath();
    // The families named in an encoder listing (the names of "-encoders"), in HardwareAccel's
    // order, none verified.
    static QList<HardwareFamilyStatus> listedFamilies(const QStringList &encoders);
    // The encoder a family's test uses; none when it lists no H.264, H.265 or AV1 encoder.
    static std::optional<QString> testEncoder(const HardwareFamilyStatus &family);
    // The test encode's arguments for an encoder, with the device options it needs.
    static QStringList testArguments(const QString &encoder);

signals:
    // A check finished and `result()` holds its outcome.
    void checked();

private:
    // What tells one ffmpeg build from another.
    struct Build {
        QString path;
        qint64 size = 0;
        qint64 modifiedMs = 0;
        bool operator==(const Build &) const = default;
    };

    static std::optional<Build> _buildOf(const QString &ffmpeg);
    static std::optional<QList<HardwareFamilyStatus>> _cached(const Build &build);
    static void _keep(const Build &build, const QList<HardwareFamilyStatus> &families);
    // The listing and the test encodes; none when the listing fails.
    QCoro::Task<std::optional<QList<HardwareFamilyStatus>>> _test(QString ffmpeg);

    ToolLocator *_tools;
    std::unique_ptr<ProcessManager> _processes;
    std::optional<QList<HardwareFamilyStatus>> _result;
    int _testEncodes = 0;
    // Checks started, and the newest whose result is kept.
    quint64 _started = 0;
    quint64 _applied = 0;
};
