/*
 * Re-emits the settings store's change notice and the hardware check's completion as its own
 * signals, answers which hardware families are verified or may be offered, and re-runs the tool
 * look-up. Each look-up is numbered when it starts, and its result is kept only if no
 * later-started look-up has already been applied. A custom tool path is checked before it is
 * stored, and each stored path change is followed by a fresh look-up.
 */
#include "providers/SettingsProvider.h"

#include "core/VireltaException.h"
#include "core/WritableFolder.h"
#include "core/ffmpeg/HardwareEncoderCheck.h"
#include "core/process/ToolLocator.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

SettingsProvider::SettingsProvider(SettingsStore &settings, ToolLocator &tools, HardwareEncoderCheck *hardware,
                                   QObject *parent)
    : QObject(parent), _settings(settings), _tools(tools), _hardware(hardware)
{
    connect(&_settings, &SettingsStore::changed, this, &SettingsProvider::changed);
    if (_hardware) {
        // The offered families depend on the check, so listeners of `changed` learn of its end
        // too.
        connect(_hardware, &HardwareEncoderCheck::checked, this, [this] {
            emit hardwareFamiliesChanged();
            emit changed();
        });
    }
}

QList<HardwareAccel> SettingsProvider::verifiedHardwareFamilies() const
{
    // Without a hardware check, no family counts as verified.
    return _hardware ? _hardware->verified() : QList<HardwareAccel>();
}

QList<HardwareAccel> SettingsProvider::offeredHardwareFamilies() const
{
    const HardwareAccel preferred = _settings.preferredHwAccel();
    QList<HardwareAccel> offered;
    // This gives at most one family. A preferred family of none, or one the check did not verify,
    // gives an empty list.
    if (preferred != HardwareAccel::none && verifiedHardwareFamilies().contains(preferred))
        offered << preferred;
    return offered;
}

QCoro::Task<> SettingsProvider::checkAvailability()
{
    // The provider may be destroyed while the look-up is awaited.
    QPointer<SettingsProvider> self(this);
    // Example: look-ups 1 and 2 start and 2 finishes first, so 2 is applied. When 1 arrives, 1 < 2
    // and it is dropped.
    const quint64 check = ++_checksStarted;
    const BinaryAvailability availability = co_await _tools.checkBinaryAvailability();
    // A look-up that started before a newer one (the tool paths may have changed between them)
    // must not overwrite its result.
    if (!self || check < self->_checksApplied)
        co_return;
    _checksApplied = check;
    _binaryAvailability = availability;
    emit changed();
}

QString SettingsProvider::customToolRefusal(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QCoreApplication::translate("SettingsProvider", "파일이 없습니다: %1").arg(path);
    // A directory, or a file that is not executable, gets the second message.
    if (!info.isFile() || !ToolLocator::isExecutable(path))
        return QCoreApplication::translate("SettingsProvider", "실행할 수 있는 프로그램이 아닙니다: %1").arg(path);
    return {};
}

QCoro::Task<> SettingsProvider::setCustomToolPath(CustomTool tool, std::optional<QString> path)
{
    if (path) {
        const QString refusal = customToolRefusal(*path);
        // The throw comes before anything is written, so the stored path stays as it was.
        if (!refusal.isEmpty())
            throw PlainException(refusal);
    }
    QPointer<SettingsProvider> self(this);
    // The composition root hands the new path to the tool locator as soon as the store changes.
    if (tool == CustomTool::ffmpeg)
        co_await _settings.setCustomFFmpegPath(path);
    else
        co_await _settings.setCustomYtDlpPath(path);
    // If the provider went away while the path was being stored, no look-up is made.
    if (self)
        co_await self->checkAvailability();
}

std::optional<QString> SettingsProvider::outputFolderRefusal(const QString &folder)
{
    return WritableFolder::refusal(folder);
}
