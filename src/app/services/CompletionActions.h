#pragma once

#include <QSet>
#include <QObject>
#include <memory>

class CompletionNotifier;
class ConvertService;
class ConvertTask;
class DownloadService;
class DownloadTask;
class EditService;
class EditTask;
class SettingsStore;

// What happens when a conversion, an edit or a download completes, as the settings say: a desktop
// notification naming the file ("완료 시 알림"), a sound ("완료 시 소리"), the output folder opened
// ("완료 후 폴더 열기"). Each fires once per completion, and only while its switch is on. Like the
// activity log it only listens to the services' broadcasts; no screen does this.
class CompletionActions : public QObject {
    Q_OBJECT
public:
    // `notifier` must outlive this object.
    CompletionActions(SettingsStore &settings, CompletionNotifier &notifier, QObject *parent = nullptr);

    void watch(ConvertService *conversions);
    void watch(EditService *edits);
    void watch(DownloadService *downloads);

private:
    void _onConversion(const std::shared_ptr<ConvertTask> &task);
    void _onEdit(const std::shared_ptr<EditTask> &task);
    void _onDownload(const std::shared_ptr<DownloadTask> &task);
    // Whether this event is the task's completion (its first event in that state since it last left it).
    bool _justCompleted(const QString &taskId, bool completed);
    void _complete(const QString &title, const QString &file);

    SettingsStore &_settings;
    CompletionNotifier &_notifier;
    // Tasks whose completion has been acted on; a retried task leaves the set when it runs again.
    QSet<QString> _completed;
};
