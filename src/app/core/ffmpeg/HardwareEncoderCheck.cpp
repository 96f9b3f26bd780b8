/*
 * Tests which listed hardware encoder families actually encode on this machine, by running a short
 * ffmpeg encode for each, and remembers the answer per ffmpeg build in a JSON file in the app data
 * folder. check resolves ffmpeg and identifies its build by canonical path, size and modification
 * time. It answers from the cache when that build is stored, else runs _test and stores a result
 * that came back. The check that started last among those finished sets verified() and emits
 * checked; QPointer guards stop any continuation after the object is destroyed.
 */
#include "core/ffmpeg/HardwareEncoderCheck.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/ffmpeg/FFmpegCommandBuilder.h"
#include "core/ffmpeg/HardwareAccelerationDetector.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "models/VideoCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace {

constexpr const char *kWhere = "HardwareEncoderCheck.check";
constexpr const char *kKind = "virelta-hardware-encoders";
constexpr int kVersion = 1;

using Json = JsonFields::Json;

// The whole cache document, or null when there is none or it is not ours.
Json readDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    try {
        Json document = JsonFields::parse(QString::fromUtf8(file.readAll()));
        // A document must carry the expected kind, version and a builds list; a parse error and a
        // mismatch are both logged and give null.
        if (document.is_object() && JsonFields::text(document, "kind") == QLatin1String(kKind) &&
            JsonFields::integer(document, "version") == kVersion && JsonFields::list(document, "builds"))
            return document;
    } catch (const std::exception &error) {
        Diagnostics::print(kWhere, QStringLiteral("Ignoring %1: %2").arg(path, ExceptionText::of(error)));
        return nullptr;
    }
    Diagnostics::print(kWhere, QStringLiteral("Ignoring %1: not a hardware encoder cache").arg(path));
    return nullptr;
}

QList<HardwareAccel> verifiedOf(const QList<HardwareFamilyStatus> &families)
{
    QList<HardwareAccel> verified;
    for (const HardwareFamilyStatus &status : families) {
        if (status.verified)
            verified << status.family;
    }
    return verified;
}

} // namespace

HardwareEncoderCheck::HardwareEncoderCheck(ToolLocator &tools, QObject *parent)
    : QObject(parent), _tools(&tools), _processes(std::make_unique<ProcessManager>())
{
}

HardwareEncoderCheck::~HardwareEncoderCheck() = default;

QString HardwareEncoderCheck::cacheFilePath()
{
    return QDir(PlatformPaths::getAppDataDirectory()).filePath(QStringLiteral("hardware-encoders.json"));
}

QList<HardwareAccel> HardwareEncoderCheck::verified() const
{
    // Empty until a check has applied its result.
    return _result ? verifiedOf(*_result) : QList<HardwareAccel>();
}

QList<HardwareFamilyStatus> HardwareEncoderCheck::listedFamilies(const QStringList &encoders)
{
    QList<HardwareFamilyStatus> families;
    // Families follow enumValues order and skip none; an encoder joins a family when its name
    // contains the family's enum name, and a family with no such encoder is left out.
    for (HardwareAccel family : enumValues<HardwareAccel>()) {
        if (family == HardwareAccel::none)
            continue;
        HardwareFamilyStatus status;
        status.family = family;
        const QString name = enumName(family);
        for (const QString &encoder : encoders) {
            if (encoder.contains(name))
                status.encoders << encoder;
        }
        if (!status.encoders.isEmpty())
            families << status;
    }
    return families;
}

std::optional<QString> HardwareEncoderCheck::testEncoder(const HardwareFamilyStatus &family)
{
    // Picks the first of h264, h265 and av1 whose encoder for this family was listed; none when
    // the family lists none of them.
    for (VideoCodec codec : {VideoCodec::h264, VideoCodec::h265, VideoCodec::av1}) {
        const QString encoder = getHwEncoder(codec, family.family);
        if (family.encoders.contains(encoder))
            return encoder;
    }
    return std::nullopt;
}

QStringList HardwareEncoderCheck::testArguments(const QString &encoder)
{
    QStringList arguments;
    // A five-frame 256x256 black source generated by lavfi, encoded with the family's input
    // options and filters and thrown away through the null muxer, so no file is written.
    arguments << QStringLiteral("-hide_banner") << QStringLiteral("-loglevel") << QStringLiteral("error")
              << FFmpegCommandBuilder::hardwareInputOptions(encoder) << QStringLiteral("-f") << QStringLiteral("lavfi")
              << QStringLiteral("-i") << QStringLiteral("color=black:s=256x256:r=25") << QStringLiteral("-frames:v")
              << QStringLiteral("5");
    const QStringList filters = FFmpegCommandBuilder::hardwareFilters(encoder);
    if (!filters.isEmpty())
        arguments << QStringLiteral("-vf") << filters.join(QLatin1Char(','));
    arguments << QStringLiteral("-c:v") << encoder << QStringLiteral("-f") << QStringLiteral("null")
              << QStringLiteral("-");
    return arguments;
}

std::optional<HardwareEncoderCheck::Build> HardwareEncoderCheck::_buildOf(const QString &ffmpeg)
{
    const QFileInfo info(ffmpeg);
    // The canonical path resolves links, so two paths to one program share an entry; it is empty
    // when the file does not exist, and then check neither reads nor writes the cache.
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    const QFileInfo target(canonical);
    // Size and modification time in milliseconds tell a program replaced at the same path apart
    // from the stored one.
    return Build{canonical, target.size(), target.lastModified().toMSecsSinceEpoch()};
}

std::optional<QList<HardwareFamilyStatus>> HardwareEncoderCheck::_cached(const Build &build)
{
    try {
        const Json document = readDocument(cacheFilePath());
        if (document.is_null())
            return std::nullopt;
        for (const Json &entry : *JsonFields::list(document, "builds")) {
            // An entry that is not an object throws, and the catch below then ignores the whole
            // cache.
            JsonFields::requireObject(entry, QStringLiteral("build"));
            const Build stored{JsonFields::text(entry, "ffmpeg").value_or(QString()),
                               JsonFields::integer(entry, "size").value_or(-1),
                               JsonFields::integer(entry, "modified_ms").value_or(-1)};
            if (!(stored == build))
                continue;
            const Json *families = JsonFields::list(entry, "families");
            // A matching entry without a families list counts as not cached, so the build is
            // tested again.
            if (!families)
                return std::nullopt;
            QList<HardwareFamilyStatus> result;
            for (const Json &family : *families)
                result << HardwareFamilyStatus::fromJson(family);
            return result;
        }
    } catch (const std::exception &error) {
        Diagnostics::print(kWhere, QStringLiteral("Ignoring the cache: ") + ExceptionText::of(error));
    }
    return std::nullopt;
}

void HardwareEncoderCheck::_keep(const Build &build, const QList<HardwareFamilyStatus> &families)
{
    Json entry;
    entry["ffmpeg"] = build.path.toStdString();
    entry["size"] = build.size;
    entry["modified_ms"] = build.modifiedMs;
    entry["families"] = Json::array();
    for (const HardwareFamilyStatus &family : families)
        entry["families"].push_back(family.toJson());
    try {
        const QString path = cacheFilePath();
        // The newest first; other programs' entries stay, an older entry of this one goes.
        Json builds = Json::array();
        builds.push_back(entry);
        const Json old = readDocument(path);
        if (!old.is_null()) {
            for (const Json &other : *JsonFields::list(old, "builds")) {
                // The new entry counts toward kCachedBuilds, so at most kCachedBuilds entries are
                // written.
                if (builds.size() >= static_cast<size_t>(kCachedBuilds))
                    break;
                // Entries that are not objects are dropped as well.
                if (other.is_object() && other.value("ffmpeg", Json()) != entry["ffmpeg"])
                    builds.push_back(other);
            }
        }
        Json document;
        document["kind"] = kKind;
        document["version"] = kVersion;
        document["builds"] = builds;
        // QSaveFile replaces the target only on commit, so a failed write leaves the previous
        // cache whole.
        QSaveFile file(path);
        const QByteArray bytes = QByteArray::fromStdString(document.dump(2));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            Diagnostics::print(kWhere, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    } catch (const std::exception &error) {
        // No data folder: the result holds for this run only.
        Diagnostics::print(kWhere, QStringLiteral("Result not kept: ") + ExceptionText::of(error));
    }
}

QCoro::Task<std::optional<QList<HardwareFamilyStatus>>> HardwareEncoderCheck::_test(QString ffmpeg)
{
    // Checked after each await: once the object is destroyed the coroutine returns none without
    // touching members.
    const QPointer<HardwareEncoderCheck> self(this);
    QStringList listingArguments;
    listingArguments << QStringLiteral("-hide_banner") << QStringLiteral("-encoders");
    const ProcessResult listing = co_await _processes->run(ffmpeg, listingArguments, kListingTimeout);
    if (!self)
        co_return std::nullopt;
    // A failed listing gives none, which check does not store, so a later check tests again.
    if (listing.exitCode != 0) {
        Diagnostics::print(kWhere, QStringLiteral("ffmpeg -encoders failed with exit code %1").arg(listing.exitCode));
        co_return std::nullopt;
    }
    QList<HardwareFamilyStatus> families =
        listedFamilies(HardwareAccelerationDetector::_parseCodecList(listing.stdout));
    // One after the other: each test loads a driver, and the machine may be busy.
    for (qsizetype i = 0; i < families.size(); ++i) {
        const std::optional<QString> encoder = testEncoder(families.at(i));
        // A family without a test encoder stays in the list, untested.
        if (!encoder) {
            Diagnostics::print(kWhere, QStringLiteral("%1: no encoder to test").arg(enumName(families.at(i).family)));
            continue;
        }
        ++_testEncodes;
        const QStringList arguments = testArguments(*encoder);
        const ProcessResult result = co_await _processes->run(ffmpeg, arguments, kTestTimeout);
        if (!self)
            co_return std::nullopt;
        // Exit code 0 alone makes a family verified; the log line adds the first line of ffmpeg's
        // error output.
        families[i].verified = result.exitCode == 0;
        Diagnostics::print(kWhere, QStringLiteral("%1: %2 (exit code %3) %4")
                                       .arg(*encoder, families.at(i).verified ? QStringLiteral("verified")
                                                                              : QStringLiteral("not usable"))
                                       .arg(result.exitCode)
                                       .arg(result.stderr.trimmed().section(QLatin1Char('\n'), 0, 0)));
    }
    co_return families;
}

QCoro::Task<QList<HardwareFamilyStatus>> HardwareEncoderCheck::check()
{
    const QPointer<HardwareEncoderCheck> self(this);
    // This check's sequence number, compared with _applied below.
    const quint64 started = ++_started;
    const std::optional<QString> ffmpeg = co_await _tools->ffmpegPath();
    if (!self)
        co_return QList<HardwareFamilyStatus>();
    std::optional<QList<HardwareFamilyStatus>> families;
    if (!ffmpeg) {
        Diagnostics::print(kWhere, QStringLiteral("FFmpeg not found"));
    } else {
        // The build is told before the test, so a program replaced meanwhile is tested again.
        const std::optional<Build> build = _buildOf(*ffmpeg);
        if (build)
            families = _cached(*build);
        // A cache miss, an unknown build or an unreadable cache all lead to a fresh test; only a
        // test that returned a list is kept, and only when the build is known.
        if (!families) {
            auto testing = _test(*ffmpeg);
            families = co_await std::move(testing);
            // The object is gone: the result reaches the caller only.
            if (!self)
                co_return families.value_or(QList<HardwareFamilyStatus>());
            if (families && build)
                _keep(*build, *families);
        }
    }
    // Without ffmpeg, or after a failed listing, the outcome is an empty list, which is still
    // applied and emitted.
    const QList<HardwareFamilyStatus> outcome = families.value_or(QList<HardwareFamilyStatus>());
    // A check that started before a newer one (another ffmpeg) never replaces its result.
    if (started >= _applied) {
        _applied = started;
        _result = outcome;
        emit checked();
    }
    co_return outcome;
}

QCoro::Task<QList<HardwareAccel>> HardwareEncoderCheck::verifiedFamilies()
{
    // Runs a full check, which may start test encodes and updates the shared result as check does,
    // then keeps only the verified families.
    auto checking = check();
    const QList<HardwareFamilyStatus> families = co_await std::move(checking);
    co_return verifiedOf(families);
}
