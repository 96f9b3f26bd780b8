#include "providers/SettingsProvider.h"

#include "core/process/PlatformPaths.h"
#include "models/LanguageCode.h"
#include "models/Limits.h"

#include <algorithm>

namespace {

// The preferences keys, in the order in which they are written.
const QString kThemeModeKey = QStringLiteral("themeMode");
const QString kLocaleKey = QStringLiteral("locale");
const QString kUseGpuAccelKey = QStringLiteral("useGpuAccel");
const QString kPreferredHwAccelKey = QStringLiteral("preferredHwAccel");
const QString kMaxConcurrentTasksKey = QStringLiteral("maxConcurrentTasks");
const QString kDefaultOutputDirectoryKey = QStringLiteral("defaultOutputDirectory");
const QString kCustomFFmpegPathKey = QStringLiteral("customFFmpegPath");
const QString kCustomYtDlpPathKey = QStringLiteral("customYtDlpPath");
const QString kNotifyOnCompleteKey = QStringLiteral("notifyOnComplete");
const QString kSoundOnCompleteKey = QStringLiteral("soundOnComplete");
const QString kOpenFolderOnCompleteKey = QStringLiteral("openFolderOnComplete");
const QString kDefaultVideoCodecKey = QStringLiteral("defaultVideoCodec");
const QString kDefaultAudioCodecKey = QStringLiteral("defaultAudioCodec");
const QString kDefaultContainerFormatKey = QStringLiteral("defaultContainerFormat");
const QString kDefaultCrfKey = QStringLiteral("defaultCrf");
const QString kDefaultEncodingPresetKey = QStringLiteral("defaultEncodingPreset");
const QString kDefaultTwoPassKey = QStringLiteral("defaultTwoPass");

// Each reader leaves the setting as it is unless the key holds a value of the stored form.
class Reader {
public:
    explicit Reader(const PreferencesStore &store) : _store(store) {}

    void read(const QString &key, bool &field) const
    {
        if (const auto value = _store.boolean(key))
            field = *value;
    }

    void read(const QString &key, std::optional<QString> &field) const
    {
        if (const auto value = _store.text(key))
            field = *value;
    }

    // Kept within the same limits the setter enforces.
    void read(const QString &key, int &field, int min, int max) const
    {
        if (const auto value = _store.integer(key))
            field = static_cast<int>(std::clamp<qint64>(*value, min, max));
    }

    template<TabledEnum E>
    void read(const QString &key, E &field) const
    {
        if (const auto value = _store.integer(key); value && *value >= 0 && *value < qint64(enumCount<E>()))
            field = static_cast<E>(*value);
    }

private:
    const PreferencesStore &_store;
};

void writeOptionalText(PreferencesStore &store, const QString &key, const std::optional<QString> &value)
{
    if (value)
        store.setText(key, *value);
    else
        store.remove(key);
}

} // namespace

SettingsProvider::SettingsProvider(QObject *parent) : QObject(parent)
{
    load();
}

SettingsProvider::SettingsProvider(const QString &preferencesFile, QObject *parent)
    : QObject(parent), _preferences(preferencesFile)
{
    load();
}

void SettingsProvider::load()
{
    _preferences.load();
    const Reader reader(_preferences);
    reader.read(kThemeModeKey, _themeMode);
    std::optional<QString> locale;
    reader.read(kLocaleKey, locale);
    if (locale && !locale->isEmpty())
        _locale = LanguageCode::canonical(*locale);
    reader.read(kUseGpuAccelKey, _useGpuAccel);
    reader.read(kPreferredHwAccelKey, _preferredHwAccel);
    reader.read(kMaxConcurrentTasksKey, _maxConcurrentTasks, Limits::kMinConcurrentTasks, Limits::kMaxConcurrentTasks);
    reader.read(kDefaultOutputDirectoryKey, _defaultOutputDirectory);
    reader.read(kCustomFFmpegPathKey, _customFFmpegPath);
    reader.read(kCustomYtDlpPathKey, _customYtDlpPath);
    reader.read(kNotifyOnCompleteKey, _notifyOnComplete);
    reader.read(kSoundOnCompleteKey, _soundOnComplete);
    reader.read(kOpenFolderOnCompleteKey, _openFolderOnComplete);
    reader.read(kDefaultVideoCodecKey, _defaultVideoCodec);
    reader.read(kDefaultAudioCodecKey, _defaultAudioCodec);
    reader.read(kDefaultContainerFormatKey, _defaultContainerFormat);
    reader.read(kDefaultCrfKey, _defaultCrf, Limits::kMinCrf, Limits::kMaxCrf);
    reader.read(kDefaultEncodingPresetKey, _defaultEncodingPreset);
    reader.read(kDefaultTwoPassKey, _defaultTwoPass);
}

QCoro::Task<> SettingsProvider::_save()
{
    // All seventeen values go into one atomic replacement of the file, so the file always holds a
    // complete set of the values in memory when it was written.
    PreferencesStore &store = _preferences;
    store.setInteger(kThemeModeKey, enumIndex(_themeMode));
    store.setText(kLocaleKey, LanguageCode::canonical(_locale));
    store.setBoolean(kUseGpuAccelKey, _useGpuAccel);
    store.setInteger(kPreferredHwAccelKey, enumIndex(_preferredHwAccel));
    store.setInteger(kMaxConcurrentTasksKey, _maxConcurrentTasks);
    writeOptionalText(store, kDefaultOutputDirectoryKey, _defaultOutputDirectory);
    writeOptionalText(store, kCustomFFmpegPathKey, _customFFmpegPath);
    writeOptionalText(store, kCustomYtDlpPathKey, _customYtDlpPath);
    store.setBoolean(kNotifyOnCompleteKey, _notifyOnComplete);
    store.setBoolean(kSoundOnCompleteKey, _soundOnComplete);
    store.setBoolean(kOpenFolderOnCompleteKey, _openFolderOnComplete);
    store.setInteger(kDefaultVideoCodecKey, enumIndex(_defaultVideoCodec));
    store.setInteger(kDefaultAudioCodecKey, enumIndex(_defaultAudioCodec));
    store.setInteger(kDefaultContainerFormatKey, enumIndex(_defaultContainerFormat));
    store.setInteger(kDefaultCrfKey, _defaultCrf);
    store.setInteger(kDefaultEncodingPresetKey, enumIndex(_defaultEncodingPreset));
    store.setBoolean(kDefaultTwoPassKey, _defaultTwoPass);
    store.save();
    co_return;
}

template<typename T>
QCoro::Task<> SettingsProvider::update(T &field, T value)
{
    // Not a coroutine itself: the value is kept and announced before the write starts.
    field = std::move(value);
    emit changed();
    return _save();
}

QCoro::Task<> SettingsProvider::setThemeMode(ThemeMode mode)
{
    return update(_themeMode, mode);
}

QCoro::Task<> SettingsProvider::setLocale(QString languageCode)
{
    return update(_locale, LanguageCode::canonical(languageCode));
}

QCoro::Task<> SettingsProvider::setUseGpuAccel(bool use)
{
    return update(_useGpuAccel, use);
}

QCoro::Task<> SettingsProvider::setPreferredHwAccel(HardwareAccel accel)
{
    return update(_preferredHwAccel, accel);
}

QCoro::Task<> SettingsProvider::setMaxConcurrentTasks(int count)
{
    return update(_maxConcurrentTasks, std::clamp(count, Limits::kMinConcurrentTasks, Limits::kMaxConcurrentTasks));
}

QCoro::Task<> SettingsProvider::setDefaultOutputDirectory(std::optional<QString> path)
{
    return update(_defaultOutputDirectory, std::move(path));
}

QCoro::Task<> SettingsProvider::setCustomFFmpegPath(std::optional<QString> path)
{
    return update(_customFFmpegPath, std::move(path));
}

QCoro::Task<> SettingsProvider::setCustomYtDlpPath(std::optional<QString> path)
{
    return update(_customYtDlpPath, std::move(path));
}

QCoro::Task<> SettingsProvider::setNotifyOnComplete(bool notify)
{
    return update(_notifyOnComplete, notify);
}

QCoro::Task<> SettingsProvider::setSoundOnComplete(bool sound)
{
    return update(_soundOnComplete, sound);
}

QCoro::Task<> SettingsProvider::setOpenFolderOnComplete(bool open)
{
    return update(_openFolderOnComplete, open);
}

QCoro::Task<> SettingsProvider::setDefaultVideoCodec(VideoCodec codec)
{
    return update(_defaultVideoCodec, codec);
}

QCoro::Task<> SettingsProvider::setDefaultAudioCodec(AudioCodec codec)
{
    return update(_defaultAudioCodec, codec);
}

QCoro::Task<> SettingsProvider::setDefaultContainerFormat(ContainerFormat format)
{
    return update(_defaultContainerFormat, format);
}

QCoro::Task<> SettingsProvider::setDefaultCrf(int crf)
{
    return update(_defaultCrf, std::clamp(crf, Limits::kMinCrf, Limits::kMaxCrf));
}

QCoro::Task<> SettingsProvider::setDefaultEncodingPreset(EncodingPreset preset)
{
    return update(_defaultEncodingPreset, preset);
}

QCoro::Task<> SettingsProvider::setDefaultTwoPass(bool twoPass)
{
    return update(_defaultTwoPass, twoPass);
}

QCoro::Task<> SettingsProvider::checkAvailability()
{
    _binaryAvailability = co_await PlatformPaths::checkBinaryAvailability();
    emit changed();
}
