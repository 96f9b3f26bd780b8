#pragma once

#include "core/process/BinaryAvailability.h"
#include "models/HardwareAccel.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

class HardwareEncoderCheck;
class SettingsStore;
class ToolLocator;

// The state holder of the settings: the settings themselves live in the store (read and changed
// through `settings()`), and besides them it keeps which external tools were found, never stored,
// refreshed by `checkAvailability`, and tells which hardware families the hardware check proved.
// Notifies after any change of these.
class SettingsProvider : public QObject {
    Q_OBJECT
public:
    // `hardware`: the context's hardware check (the ffmpeg runner's); without one no family is
    // proven.
    SettingsProvider(SettingsStore &settings, ToolLocator &tools, HardwareEncoderCheck *hardware = nullptr,
                     QObject *parent = nullptr);

    SettingsStore &settings() const { return _settings; }
    // Why `folder` cannot be the default output folder ("출력 폴더에 쓸 수 없습니다: {folder}"), or
    // none: a folder that cannot take a file is refused when it is chosen.
    static std::optional<QString> outputFolderRefusal(const QString &folder);

    // Absent until the first checkAvailability has completed.
    const std::optional<BinaryAvailability> &binaryAvailability() const { return _binaryAvailability; }

    // Looks the three tools up again, keeps the result and notifies. Writes nothing. When look-ups
    // overlap, the result of one that started later is never replaced by an earlier one's.
    QCoro::Task<> checkAvailability();

    // The hardware families a test encode proved on this machine; empty until the check has
    // finished (and on a machine without such hardware).
    QList<HardwareAccel> verifiedHardwareFamilies() const;
    // What a screen may offer for the preferred family: it, when proven, else nothing.
    QList<HardwareAccel> offeredHardwareFamilies() const;

    enum class CustomTool { ffmpeg, ytDlp };
    // Empty when `path` names an executable regular file, else why it cannot be used (shown to the user).
    static QString customToolRefusal(const QString &path);
    // Stores the program the user chose for a tool (nullopt restores the usual search), then looks
    // the tools up again. A path refused by customToolRefusal throws PlainException and stores nothing.
    QCoro::Task<> setCustomToolPath(CustomTool tool, std::optional<QString> path);

signals:
    void changed();
    // The hardware check finished (also emits `changed`).
    void hardwareFamiliesChanged();

private:
    SettingsStore &_settings;
    ToolLocator &_tools;
    HardwareEncoderCheck *_hardware;
    std::optional<BinaryAvailability> _binaryAvailability;
    // Look-ups started, and the newest whose result is kept.
    quint64 _checksStarted = 0;
    quint64 _checksApplied = 0;
};
