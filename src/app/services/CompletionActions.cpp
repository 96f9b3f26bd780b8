/*
 * Reacts to task broadcasts from the conversion, edit and download services. Each handler turns
 * the task's status into a completed flag, and _justCompleted narrows that to the first completed
 * event per task id. _complete then asks the notifier for whichever of notification, sound and
 * folder the settings switch on. One set of ids serves all three kinds of task, and nothing
 * happens for a service until watch has connected it.
 */
#include "services/CompletionActions.h"

#include "models/ConvertTask.h"
#include "models/DownloadTask.h"
#include "models/EditTask.h"
#include "services/CompletionNotifier.h"
#include "services/ConvertService.h"
#include "services/DownloadService.h"
#include "services/EditService.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>

CompletionActions::CompletionActions(SettingsStore &settings, CompletionNotifier &notifier, QObject *parent)
    : QObject(parent), _settings(settings), _notifier(notifier)
{
}

void CompletionActions::watch(ConvertService *conversions)
{
    // Direct: the task is looked at in the state it was published in.
    connect(conversions, &ConvertService::taskStream, this, &CompletionActions::_onConversion);
}

void CompletionActions::watch(EditService *edits)
{
    connect(edits, &EditService::taskStream, this, &CompletionActions::_onEdit);
}

void CompletionActions::watch(DownloadService *downloads)
{
    connect(downloads, &DownloadService::taskStream, this, &CompletionActions::_onDownload);
}

void CompletionActions::_onConversion(const std::shared_ptr<ConvertTask> &task)
{
    if (_justCompleted(task->id(), task->status() == TaskStatus::completed))
        _complete(QCoreApplication::translate("CompletionActions", "변환 완료"), task->outputPath());
}

void CompletionActions::_onEdit(const std::shared_ptr<EditTask> &task)
{
    if (_justCompleted(task->id(), task->status() == EditTaskStatus::completed))
        _complete(QCoreApplication::translate("CompletionActions", "편집 완료"), task->outputPath());
}

void CompletionActions::_onDownload(const std::shared_ptr<DownloadTask> &task)
{
    // A download may have no file path of its own yet; its planned output path then names the
    // file.
    if (_justCompleted(task->id(), task->status() == DownloadTaskStatus::completed))
        _complete(QCoreApplication::translate("CompletionActions", "다운로드 완료"),
                  task->filePath().value_or(task->outputPath()));
}

// Example for one task id: running, completed, completed, running, completed gives false, true,
// false, false, true, because a non-completed event drops the id and only the first completed
// event inserts it.
bool CompletionActions::_justCompleted(const QString &taskId, bool completed)
{
    if (!completed) {
        _completed.remove(taskId);
        return false;
    }
    if (_completed.contains(taskId))
        return false;
    _completed.insert(taskId);
    return true;
}

void CompletionActions::_complete(const QString &title, const QString &file)
{
    const QFileInfo info(file);
    if (_settings.notifyOnComplete())
        _notifier.showNotification(title, info.fileName());
    if (_settings.soundOnComplete())
        _notifier.playSound();
    if (_settings.openFolderOnComplete())
        _notifier.openFolder(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}
