#pragma once

#include "core/UiLanguage.h"
#include "core/store/PreferencesStore.h"
#include "models/AudioCodec.h"
#include "models/ContainerFormat.h"
#include "models/EncodingPreset.h"
#include "models/HardwareAccel.h"
#include "models/ThemeMode.h"
#include "models/VideoCodec.h"

#include <QCoroTask>
#include <QFileSystemWatcher>
#include <QObject>
#include <optional>

// The user settings. Every change goes through a setter, which clamps the value where it has
// limits, keeps it, notifies, and writes it to the preferences store. The values are read from the
// preferences store when the instance is made; a stored value of the wrong kind, or an enumeration
// position beyond its members, leaves that setting at its default. Reads answer at once from
// memory; every write replaces the file atomically before the setter completes, so nothing is
// waiting to be written when the application quits.
//
// Other processes (a second window, `virelta`) share the file. A setter writes only its own key
// into the file as it is on disk (and the settings the file lacks, so a first write leaves a
// complete file); the other keys keep whatever another process wrote there. Changes made by
// another process are noticed through the file system and announced with the same signals as the
// store's own changes.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    // Reads the preferences file of the configuration directory.
    explicit SettingsStore(QObject *parent = nullptr);
    // Reads the given preferences file.
    explicit SettingsStore(const QString &preferencesFile, QObject *parent = nullptr);

    ThemeMode themeMode() const { return _themeMode; }
    // A language code without country part, such as "ko".
    const QString &locale() const { return _locale; }
    bool useGpuAccel() const { return _useGpuAccel; }
    HardwareAccel preferredHwAccel() const { return _preferredHwAccel; }
    int maxConcurrentTasks() const { return _maxConcurrentTasks; }
    const std::optional<QString> &defaultOutputDirectory() const { return _defaultOutputDirectory; }
    const std::optional<QString> &customFFmpegPath() const { return _customFFmpegPath; }
    const std::optional<QString> &customYtDlpPath() const { return _customYtDlpPath; }
    bool notifyOnComplete() const { return _notifyOnComplete; }
    bool soundOnComplete() const { return _soundOnComplete; }
    bool openFolderOnComplete() const { return _openFolderOnComplete; }
    VideoCodec defaultVideoCodec() const { return _defaultVideoCodec; }
    AudioCodec defaultAudioCodec() const { return _defaultAudioCodec; }
    ContainerFormat defaultContainerFormat() const { return _defaultContainerFormat; }
    int defaultCrf() const { return _defaultCrf; }
    EncodingPreset defaultEncodingPreset() const { return _defaultEncodingPreset; }
    bool defaultTwoPass() const { return _defaultTwoPass; }


    // Each setter changes the value and notifies at once, then completes when all settings are
    // written. A failed write throws PreferencesStoreException from the task; the value in memory
    // has changed nonetheless. Setting the same value again notifies and writes again.
    QCoro::Task<> setThemeMode(ThemeMode mode);
    // An outdated code is kept in its current form ("iw" becomes "he").
    QCoro::Task<> setLocale(QString languageCode);
    QCoro::Task<> setUseGpuAccel(bool use);
    QCoro::Task<> setPreferredHwAccel(HardwareAccel accel);
    // Clamped to 1..8.
    QCoro::Task<> setMaxConcurrentTasks(int count);
    // An absent path clears the setting (its key is removed from the store).
    QCoro::Task<> setDefaultOutputDirectory(std::optional<QString> path);
    QCoro::Task<> setCustomFFmpegPath(std::optional<QString> path);
    QCoro::Task<> setCustomYtDlpPath(std::optional<QString> path);
    QCoro::Task<> setNotifyOnComplete(bool notify);
    QCoro::Task<> setSoundOnComplete(bool sound);
    QCoro::Task<> setOpenFolderOnComplete(bool open);
    QCoro::Task<> setDefaultVideoCodec(VideoCodec codec);
    QCoro::Task<> setDefaultAudioCodec(AudioCodec codec);
    QCoro::Task<> setDefaultContainerFormat(ContainerFormat format);
    // Clamped to 0..51.
    QCoro::Task<> setDefaultCrf(int crf);
    QCoro::Task<> setDefaultEncodingPreset(EncodingPreset preset);
    QCoro::Task<> setDefaultTwoPass(bool twoPass);


signals:
    // After any change.
    void changed();
    // After the setting stored under `key` (a SettingsKey) changed: through a setter, before it is
    // written, or in the file through another process.
    void settingChanged(const QString &key);

private:
    void load();
    // Takes the values of the preferences in memory that have the stored form; gives the keys of
    // the settings that changed.
    QStringList _takeStored();
    void _announce(const QStringList &keys);
    void _watchFile();
    void _onFileChanged();
    QCoro::Task<> _save(QString key);
    template<typename T>
    QCoro::Task<> update(const QString &key, T &field, T value);

    PreferencesStore _preferences;
    QFileSystemWatcher _watcher;

    ThemeMode _themeMode = ThemeMode::system;
    // A stored language wins; a fresh installation takes the desktop's when the interface has it.
    QString _locale = UiLanguage::desktopDefault();
    bool _useGpuAccel = true;
    HardwareAccel _preferredHwAccel = HardwareAccel::none;
    int _maxConcurrentTasks = 2;
    std::optional<QString> _defaultOutputDirectory;
    std::optional<QString> _customFFmpegPath;
    std::optional<QString> _customYtDlpPath;
    bool _notifyOnComplete = true;
    bool _soundOnComplete = true;
    bool _openFolderOnComplete = false;
    VideoCodec _defaultVideoCodec = VideoCodec::h264;
    AudioCodec _defaultAudioCodec = AudioCodec::aac;
    ContainerFormat _defaultContainerFormat = ContainerFormat::mp4;
    int _defaultCrf = 23;
    EncodingPreset _defaultEncodingPreset = EncodingPreset::medium;
    bool _defaultTwoPass = false;

};
