/*
 * Keeps the user settings in memory and mirrors them to a preferences file that other processes
 * share. Loading reads every setting through a Reader that takes only values of the stored form,
 * then watches the file and its folder; a change on disk reloads, reads again and announces only
 * the keys whose value really differs. A setter goes through update, which keeps and announces the
 * value, and then _save copies every field into the store, writes the file, renews the watch and
 * takes back whatever the merged file now holds. The same _takeStored serves load, reload and
 * save, so all three check and bound values in the same way.
 */
#include "services/SettingsStore.h"

#include "models/LanguageCode.h"
#include "models/Limits.h"
#include "services/SettingsKey.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Each reader changes a setting only when the key holds a value of the stored form, and notes the
// keys whose setting it changed.
class Reader {
public:
    // Holds references only: the store and the list must outlive the reader, which _takeStored
    // keeps on its own stack for a single pass.
    Reader(const PreferencesStore &store, QStringList &changed) : _store(store), _changed(changed) {}

    void read(const QString &key, bool &field) const
    {
        // A key holding another kind, such as text where a boolean is expected, gives no value,
        // and the field keeps what it had.
        if (const auto value = _store.boolean(key))
            assign(key, field, *value);
    }

    // A path whose key is gone was cleared.
    void read(const QString &key, std::optional<QString> &field) const
    {
        // Three cases: text is taken; a key present with another kind is ignored; a missing key
        // resets the field to absent, so a clear made by another process takes effect on reload.
        if (const auto value = _store.text(key))
            assign(key, field, std::optional<QString>(*value));
        else if (!_store.contains(key))
            assign(key, field, std::optional<QString>());
    }

    void readLocale(const QString &key, QString &field) const
    {
        // An empty code is ignored and the current locale kept; any other code is made canonical
        // before the comparison, so a stored outdated form of the current language is not reported
        // as a change.
        if (const auto value = _store.text(key); value && !value->isEmpty())
            assign(key, field, LanguageCode::canonical(*value));
    }

    // Kept within the same limits the setter enforces.
    void read(const QString &key, int &field, int min, int max) const
    {
        // Bounded as a 64-bit value before narrowing, so a huge stored number becomes the maximum
        // instead of wrapping; with the concurrency bounds of 1..8, a stored 20 reads as 8 and a
        // stored 0 as 1.
        if (const auto value = _store.integer(key))
            assign(key, field, static_cast<int>(std::clamp<qint64>(*value, min, max)));
    }

    template<TabledEnum E>
    void read(const QString &key, E &field) const
    {
        // Only positions 0 to enumCount-1 are accepted; for an enumeration of four members, a
        // stored 4 or -1 leaves the field as it was.
        if (const auto value = _store.integer(key); value && *value >= 0 && *value < qint64(enumCount<E>()))
            assign(key, field, static_cast<E>(*value));
    }

private:
    template<typename T>
    void assign(const QString &key, T &field, T value) const
    {
        // Equal values are skipped so that only real changes are reported; this is why the store's
        // own writes, read back after a save, announce nothing.
        if (field == value)
            return;
        field = std::move(value);
        _changed << key;
    }

    const PreferencesStore &_store;
    QStringList &_changed;
};

// A set path is written as text; an absent one removes the key, which is the form Reader takes to
// mean cleared.
void writeOptionalText(PreferencesStore &store, const QString &key, const std::optional<QString> &value)
{
    if (value)
        store.setText(key, *value);
    else
        store.remove(key);
}

// The settings that always have a value: a write adds those the file lacks, so the file holds
// every one of them from the first change on. The paths are left out: their missing key means
// "cleared", possibly by another process.
QStringList alwaysStoredKeys()
{
    QStringList keys;
    keys << SettingsKey::themeMode << SettingsKey::locale << SettingsKey::useGpuAccel << SettingsKey::preferredHwAccel
         << SettingsKey::maxConcurrentTasks << SettingsKey::notifyOnComplete << SettingsKey::soundOnComplete
         << SettingsKey::openFolderOnComplete << SettingsKey::defaultVideoCodec << SettingsKey::defaultAudioCodec
         << SettingsKey::defaultContainerFormat << SettingsKey::defaultCrf << SettingsKey::defaultEncodingPreset
         << SettingsKey::defaultTwoPass;
    return keys;
}

} // namespace

// The member initialisers are the defaults; load replaces those for which the file holds a value
// of the stored form.
SettingsStore::SettingsStore(QObject *parent) : QObject(parent)
{
    load();
}

SettingsStore::SettingsStore(const QString &preferencesFile, QObject *parent)
    : QObject(parent), _preferences(preferencesFile)
{
    load();
}

// The file is read before the fields are taken, and the watch is set only after that; each call
// connects the watcher's signals again, so this runs once, from a constructor.
void SettingsStore::load()
{
    _preferences.load();
    // The changed keys are dropped: the object is still being built, so no one is listening yet.
    _takeStored();
    connect(&_watcher, &QFileSystemWatcher::fileChanged, this, &SettingsStore::_onFileChanged);
    connect(&_watcher, &QFileSystemWatcher::directoryChanged, this, &SettingsStore::_onFileChanged);
    _watchFile();
}

QStringList SettingsStore::_takeStored()
{
    QStringList changed;
    // A const Reader still fills changed through its reference; each key below appears at most
    // once in the result, in the order read.
    const Reader reader(_preferences, changed);
    reader.read(SettingsKey::themeMode, _themeMode);
    reader.readLocale(SettingsKey::locale, _locale);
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
    return changed;
}

// One settingChanged per key, then a single changed when any key changed; an empty list emits
// nothing.
void SettingsStore::_announce(const QStringList &keys)
{
    for (const QString &key : keys)
        emit settingChanged(key);
    if (!keys.isEmpty())
        emit changed();
}

void SettingsStore::_watchFile()
{
    QString path;
    // filePath can throw; the file then goes unwatched, and changes made by other processes are
    // not noticed.
    try {
        path = _preferences.filePath();
    } catch (const std::exception &) {
        return;
    }
    // The folder tells of a file that is created or replaced (an atomic write renames a new file
    // over the old one, whose watch then ends); the file itself of one edited in place.
    const QString folder = QFileInfo(path).absolutePath();
    // Each call adds only the paths not yet watched, so it can be repeated after every change; a
    // file that does not exist yet is caught later through the folder watch.
    if (!_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        _watcher.addPath(folder);
    if (!_watcher.files().contains(path) && QFileInfo::exists(path))
        _watcher.addPath(path);
}

void SettingsStore::_onFileChanged()
{
    // The watch is renewed first, because a file renamed over the old one is not watched until it
    // is added again.
    _watchFile();
    // The store's own writes read back unchanged; what differs came from another process.
    if (_preferences.reload())
        _announce(_takeStored());
}

QCoro::Task<> SettingsStore::_save(QString key)
{
    PreferencesStore &store = _preferences;
    // Every field is copied into the store, not only the changed one, so the store can fill in any
    // always-stored key the file lacks.
    store.setInteger(SettingsKey::themeMode, enumIndex(_themeMode));
    // Made canonical again here, so whatever _locale holds, including the desktop default, is
    // written in canonical form.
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
    // Only this key overwrites what is on disk: the others may hold another process's newer values.
    store.save(QStringList(key), alwaysStoredKeys());
    // An atomic write ends the old file's watch; this adds the new file.
    _watchFile();
    // The file as written carries whatever another process changed since it was last read.
    _announce(_takeStored());
    co_return;
}

template<typename T>
QCoro::Task<> SettingsStore::update(const QString &key, T &field, T value)
{
    // Not a coroutine itself: the value is kept and announced before the write starts.
    field = std::move(value);
    emit settingChanged(key);
    emit changed();
    return _save(key);
}

QCoro::Task<> SettingsStore::setThemeMode(ThemeMode mode)
{
    return update(SettingsKey::themeMode, _themeMode, mode);
}

QCoro::Task<> SettingsStore::setLocale(QString languageCode)
{
    // Made canonical before keeping, so a later read of the file compares equal in Reader and
    // announces nothing.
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
    // Bounded here as well as on read, so memory and file hold the same value; 12 becomes 8.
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
    // The same bounds Reader uses on read: 60 becomes 51 and -1 becomes 0.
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
