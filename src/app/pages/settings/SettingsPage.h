#pragma once

#include "providers/SettingsProvider.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>
#include <utility>

class DependencyManager;
class NativeFileDialog;
class QComboBox;
class QLabel;
class QSlider;
class SettingsRow;
class SettingsSection;
class TaskWatcher;
class ToolPanelProvider;

// The Settings screen: one scrolling column of six sections (general, required tools, encoding,
// paths, notifications, about). Every control hands its change at once to the settings store, and
// the screen redraws from the store whenever it notifies. The path rows choose through the native
// dialogs when the window has them.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    // `fileDialog` may be null (no host): the choose buttons then only say that choosing is not
    // available.
    SettingsPage(SettingsProvider &settings, DependencyManager *tools, NativeFileDialog *fileDialog,
                 QWidget *parent = nullptr);

    ToolPanelProvider &toolPanel() const { return *_toolPanel; }

    // The language row's description for a language code: its name, or the code itself.
    static QString languageName(const QString &code);

signals:
    // "로그 보기" was pressed.
    void logsRequested();

private:
    using Refresh = std::function<void()>;

    void _addGeneral(QLayout *column);
    void _addEncoding(QLayout *column);
    void _addPaths(QLayout *column);
    void _addNotifications(QLayout *column);
    void _addAbout(QLayout *column);

    // A row with a popup and nothing in it yet.
    std::pair<SettingsRow *, QComboBox *> _addPopup(SettingsSection *section, const QString &icon, const QString &title,
                                                    const QString &name);
    // "선호 하드웨어 가속": "없음" and the families the hardware check proved.
    SettingsRow *_hardwareRow(SettingsSection *section);
    SettingsRow *_popupRow(SettingsSection *section, const QString &icon, const QString &title, const QString &name,
                           const QStringList &items, std::function<int()> current,
                           std::function<QString()> description, std::function<void(int)> chosen);
    SettingsRow *_switchRow(SettingsSection *section, const QString &icon, const QString &title,
                            const QString &description, const QString &name, std::function<bool()> current,
                            std::function<void(bool)> changed);
    SettingsRow *_sliderRow(SettingsSection *section, const QString &icon, const QString &title, const QString &name,
                            int minimum, int maximum, std::function<int()> current,
                            std::function<QString(int)> description, std::function<void(int)> moved);
    // A path row: the path or `unset`, a clear button while one is set, and a choose button.
    SettingsRow *_pathRow(SettingsSection *section, const QString &icon, const QString &title, const QString &name,
                          const QString &unset, const QString &chooseText, std::function<std::optional<QString>()> current,
                          std::function<void()> clear, std::function<void()> choose);
    template<typename E>
    SettingsRow *_enumRow(SettingsSection *section, const QString &icon, const QString &title, const QString &name,
                          std::function<E()> current, std::function<QCoro::Task<>(E)> store);

    void _chooseOutputDirectory();
    void _chooseTool(SettingsProvider::CustomTool tool);
    // A watcher for a native dialog's answer; a failed dialog is reported in a notice.
    TaskWatcher *_dialogWatcher(const QString &failureTitle);
    void _showNotice(const QString &title, const QString &text);
    // Watches a settings write; a failed one is shown at the top of the page.
    void _store(QCoro::Task<> write);
    void _refresh();

    SettingsProvider &_settings;
    NativeFileDialog *_fileDialog;
    ToolPanelProvider *_toolPanel;
    QLabel *_errorLabel;
    QList<Refresh> _refreshers;
};
