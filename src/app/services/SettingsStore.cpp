#include "services/SettingsStore.h"

#include "models/LanguageCode.h"
#include "models/Limits.h"
#include "services/SettingsKey.h"

#include <algorithm>

namespace {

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

SettingsStore::SettingsStore(QObject *parent) : QObject(parent)
{
    load();
}

SettingsStore::SettingsStore(const QString &preferencesFile, QObject *parent)
    : QObject(parent), _preferences(preferencesFile)
{
    load();
}

void SettingsStore::load()
{
    _preferences.load();
    const Reader reader(_preferences);
    reader.read(SettingsKey::themeMode, _themeMode);
    std::optional<QString> locale;
    reader.read(SettingsKey::locale, locale);
    if (locale && !locale->isEmpty())
        _locale = LanguageCode::canonical(*locale);
    reader.read(SettingsKey::useGpuAccel, _useGpuAccel);
    reader.read(SettingsKey::preferredHwAccel, _preferredHwAccel);
    reader.read(SettingsKey::maxConcurrentTasks, _maxConcurrentTasks, Limits::kMinConcurrentTasks, Limits::kMaxConcurrentTasks);
    reader.read(SettingsKey::defaultOutputDirectory, _defaultOutputDirectory);
    reader.read(SettingsKey::customFFmpegPath, _customFFmpegPath);
    reader.read(SettingsKey::customYtDlpPath, _customYtDlpPath);
    reader.read(SettingsKey::notifyOnComplete, _notifyOnComplete);
    reader.read(SettingsKey::soundOnComplete, _soundOnComplete);
    reader.read(SettingsKey::openFolderOnComplete, _openFolderOnComplete);
    reader.read(SettingsKey::defaultVideoCodec, _defaultVideoCodec);
    reader.read(SettingsKey::defaultAudioCodec, _defaultAudioCodec);
    reader.read(SettingsKey::defaultContainerFormat, _defaultContainerFormat);
    reader.read(SettingsKey::defaultCrf, _defaultCrf, Limits::kMinCrf, Limits::kMaxCrf);
    reader.read(SettingsKey::defaultEncodingPreset, _defaultEncodingPreset);
    reader.read(SettingsKey::defaultTwoPass, _defaultTwoPass);
}

QCoro::Task<> SettingsStore::_save()
{
    // All seventeen values go into one atomic replacement of the file, so the file always holds a
    // complete set of the values in memory when it was written.
    PreferencesStore &store = _preferences;
    store.setInteger(SettingsKey::themeMode, enumIndex(_themeMode));
    store.setText(SettingsKey::locale, LanguageCode::canonical(_locale));
    store.setBoolean(SettingsKey::useGpuAccel, _useGpuAccel);
    store.setInteger(SettingsKey::preferredHwAccel, enumIndex(_preferredHwAccel));
    store.setInteger(SettingsKey::maxConcurrentTasks, _maxConcurrentTasks);
    writeOptionalText(store, SettingsKey::defaultOutputDirectory, _defaultOutputDirectory);
    writeOptionalText(store, SettingsKey::customFFmpegPath, _customFFmpegPath);
    writeOptionalText(store, SettingsKey::customYtDlpPath, _customYtDlpPath);
    store.setBoolean(SettingsKey::notifyOnComplete, _notifyOnComplete);
    store.setBoolean(SettingsKey::soundOnComplete, _soundOnComplete);
    store.setBoolean(SettingsKey::openFolderOnComplete, _openFolderOnComplete);
    store.setInteger(SettingsKey::defaultVideoCodec, enumIndex(_defaultVideoCodec));
    store.setInteger(SettingsKey::defaultAudioCodec, enumIndex(_defaultAudioCodec));
    store.setInteger(SettingsKey::defaultContainerFormat, enumIndex(_defaultContainerFormat));
    store.setInteger(SettingsKey::defaultCrf, _defaultCrf);
    store.setInteger(SettingsKey::defaultEncodingPreset, enumIndex(_defaultEncodingPreset));
    store.setBoolean(SettingsKey::defaultTwoPass, _defaultTwoPass);
    store.save();
    co_return;
}

template<typename T>
QCoro::Task<> SettingsStore::update(const QString &key, T &field, T value)
{
    // Not a coroutine itself: the value is kept and announced before the write starts.
    field = std::move(value);
    emit settingChanged(key);
    emit changed();
    return _save();
}

QCoro::Task<> SettingsStore::setThemeMode(ThemeMode mode)
{
    return update(SettingsKey::themeMode, _themeMode, mode);
}

QCoro::Task<> SettingsStore::setLocale(QString languageCode)
{
    return update(SettingsKey::locale, _locale, LanguageCode::canonical(languageCode));
}

QCoro::Task<> SettingsStore::setUseGpuAccel(bool use)
{
    return update(SettingsKey::useGpuAccel, _useGpuAccel, use);
}

QCoro::Task<> SettingsStore::setPreferredHwAccel(HardwareAccel accel)
{
    return update(SettingsKey::preferredHwAccel, _preferredHwAccel, accel);
}

QCoro::Task<> SettingsStore::setMaxConcurrentTasks(int count)
{
    return update(SettingsKey::maxConcurrentTasks, _maxConcurrentTasks, std::clamp(count, Limits::kMinConcurrentTasks, Limits::kMaxConcurrentTasks));
}

QCoro::Task<> SettingsStore::setDefaultOutputDirectory(std::optional<QString> path)
{
    return update(SettingsKey::defaultOutputDirectory, _defaultOutputDirectory, std::move(path));
}

QCoro::Task<> SettingsStore::setCustomFFmpegPath(std::optional<QString> path)
{
    return update(SettingsKey::customFFmpegPath, _customFFmpegPath, std::move(path));
}

QCoro::Task<> SettingsStore::setCustomYtDlpPath(std::optional<QString> path)
{
    return update(SettingsKey::customYtDlpPath, _customYtDlpPath, std::move(path));
}

QCoro::Task<> SettingsStore::setNotifyOnComplete(bool notify)
{
    return update(SettingsKey::notifyOnComplete, _notifyOnComplete, notify);
}

QCoro::Task<> SettingsStore::setSoundOnComplete(bool sound)
{
    return update(SettingsKey::soundOnComplete, _soundOnComplete, sound);
}

QCoro::Task<> SettingsStore::setOpenFolderOnComplete(bool open)
{
    return update(SettingsKey::openFolderOnComplete, _openFolderOnComplete, open);
}

QCoro::Task<> SettingsStore::setDefaultVideoCodec(VideoCodec codec)
{
    return update(SettingsKey::defaultVideoCodec, _defaultVideoCodec, codec);
}

QCoro::Task<> SettingsStore::setDefaultAudioCodec(AudioCodec codec)
{
    return update(SettingsKey::defaultAudioCodec, _defaultAudioCodec, codec);
}

QCoro::Task<> SettingsStore::setDefaultContainerFormat(ContainerFormat format)
{
    return update(SettingsKey::defaultContainerFormat, _defaultContainerFormat, format);
}

QCoro::Task<> SettingsStore::setDefaultCrf(int crf)
{
    return update(SettingsKey::defaultCrf, _defaultCrf, std::clamp(crf, Limits::kMinCrf, Limits::kMaxCrf));
}

QCoro::Task<> SettingsStore::setDefaultEncodingPreset(EncodingPreset preset)
{
    return update(SettingsKey::defaultEncodingPreset, _defaultEncodingPreset, preset);
}

QCoro::Task<> SettingsStore::setDefaultTwoPass(bool twoPass)
{
    return update(SettingsKey::defaultTwoPass, _defaultTwoPass, twoPass);
}
