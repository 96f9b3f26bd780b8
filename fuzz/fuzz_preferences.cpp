// A preferences file as the settings read it at start. Any file gives settings within their
// limits, and the next save keeps them and every key this program does not know.
#include "Fuzz.h"

#include "models/Limits.h"
#include "services/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr const char *kTarget = "preferences";

auto valuesOf(const SettingsStore &s)
{
    return std::make_tuple(s.themeMode(), s.locale(), s.useGpuAccel(), s.preferredHwAccel(), s.maxConcurrentTasks(),
                           s.defaultOutputDirectory(), s.customFFmpegPath(), s.customYtDlpPath(), s.notifyOnComplete(),
                           s.soundOnComplete(), s.openFolderOnComplete(), s.defaultVideoCodec(), s.defaultAudioCodec(),
                           s.defaultContainerFormat(), s.defaultCrf(), s.defaultEncodingPreset(), s.defaultTwoPass());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    // In memory when the system has a tmpfs there: every save syncs the file to disk.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/virelta-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/virelta-fuzz-XXXXXX"));
    // A damaged file is moved aside: every input starts in an empty folder.
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            Fuzz::fail(kTarget, QStringLiteral("cannot write ") + path);
    }

    SettingsStore settings(path);
    Fuzz::check(settings.maxConcurrentTasks() >= Limits::kMinConcurrentTasks &&
                    settings.maxConcurrentTasks() <= Limits::kMaxConcurrentTasks,
                kTarget, "a task limit outside its bounds");
    Fuzz::check(settings.defaultCrf() >= Limits::kMinCrf && settings.defaultCrf() <= Limits::kMaxCrf, kTarget,
                "a CRF outside its bounds");

    // The keys of the file as it was, when it was readable at all.
    const auto original = nlohmann::ordered_json::parse(reinterpret_cast<const char *>(data),
                                                        reinterpret_cast<const char *>(data) + size, nullptr, false);
    // A setter writes its key (and the settings the file lacks) and keeps every other key.
    settings.setDefaultTwoPass(settings.defaultTwoPass());
    const SettingsStore again(path);
    if (valuesOf(again) != valuesOf(settings))
        Fuzz::fail(kTarget, QStringLiteral("a setting changes when saved and read back"));
    if (original.is_object()) {
        PreferencesStore written(path);
        written.load();
        for (const auto &[key, value] : original.items())
            Fuzz::check(written.contains(QString::fromStdString(key)), kTarget, "a key of the file is lost on save");
    }
    return 0;
}
