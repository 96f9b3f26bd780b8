/*
 * Names the keys under which SettingsStore keeps each user setting in the preferences file and
 * which its settingChanged signal carries. The strings are what sits on disk, so renaming one
 * leaves an existing file's value under the old key, where nothing reads it.
 */
#pragma once

#include <QString>

// The preferences keys of the user settings, in the order in which they are written. A setting's
// change signal names its key.
namespace SettingsKey {

inline const QString themeMode = QStringLiteral("themeMode");
inline const QString locale = QStringLiteral("locale");
inline const QString useGpuAccel = QStringLiteral("useGpuAccel");
inline const QString preferredHwAccel = QStringLiteral("preferredHwAccel");
inline const QString maxConcurrentTasks = QStringLiteral("maxConcurrentTasks");
// This key and the next two are the only ones whose absence means a cleared value; the store never
// adds them to a file that lacks them.
inline const QString defaultOutputDirectory = QStringLiteral("defaultOutputDirectory");
inline const QString customFFmpegPath = QStringLiteral("customFFmpegPath");
inline const QString customYtDlpPath = QStringLiteral("customYtDlpPath");
inline const QString notifyOnComplete = QStringLiteral("notifyOnComplete");
inline const QString soundOnComplete = QStringLiteral("soundOnComplete");
inline const QString openFolderOnComplete = QStringLiteral("openFolderOnComplete");
inline const QString defaultVideoCodec = QStringLiteral("defaultVideoCodec");
inline const QString defaultAudioCodec = QStringLiteral("defaultAudioCodec");
inline const QString defaultContainerFormat = QStringLiteral("defaultContainerFormat");
inline const QString defaultCrf = QStringLiteral("defaultCrf");
inline const QString defaultEncodingPreset = QStringLiteral("defaultEncodingPreset");
inline const QString defaultTwoPass = QStringLiteral("defaultTwoPass");

} // namespace SettingsKey
