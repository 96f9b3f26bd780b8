#pragma once

#include "services/WindowLayoutStore.h"
#include "widgets/common/TaskRowItem.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class AudioSettingsPanel;
class Banner;
class ChipGroup;
class ConvertProvider;
class ConvertTaskFilter;
class ElidedLabel;
class FileListProvider;
class FileListWidget;
class FormatSegmentedControl;
class IconButton;
class NativeFileDialog;
class QLabel;
class QPushButton;
class QSplitter;
class QTimer;
class QStackedWidget;
class SettingsProvider;
class TaskListProgress;
class ToolBarButton;
class VideoSettingsPanel;

// The Convert section: the file list on the left (header with the count, the list, a bottom bar;
// its edge can be dragged and its width is remembered between runs), and on the right either the settings panel (quick presets, output
// container, output folder, video and audio settings) or the progress panel (the screen's tasks
// with their progress). It keeps only which right panel is shown; the settings and tasks live in
// ConvertProvider and survive leaving the section. The tool-bar buttons it makes are handed to
// the window's tool bar (`toolBarButtons`).
class ConvertPage : public QWidget {
    Q_OBJECT
public:
    enum Panel { settingsPanel = 0, progressPanel = 1 };

    ConvertPage(ConvertProvider &convert, FileListProvider &files, SettingsProvider &settings, NativeFileDialog *dialog,
                QWidget *parent = nullptr);
    ~ConvertPage() override;

    FileListWidget *fileList() const { return _fileList; }
    // Left to right; a null entry is a spacer. The tool bar owns them once given.
    QList<QWidget *> toolBarButtons() const { return _toolBarButtons; }

    // The file panel's width in pixels; setting it also stores it for the next run.
    int filePanelWidth() const;
    void setFilePanelWidth(int width);

    int rightPanelIndex() const { return _rightPanelIndex; }
    // The start button's label for a number of selected files.
    static QString startLabel(int selectedCount);

    // The text of the output-location box (the folder in force).
    QString outputLocationText() const;
    // The error of the last start or retry that could not add its tasks (empty: none shown).
    QString errorText() const;

public slots:
    void setRightPanelIndex(int index);
    // Tasks for the selected files, the progress panel, then the pending tasks one by one.
    void startConversion();
    // The native file dialog; chosen files join the file list.
    void addFiles();
    // A task for each selected file, handed to the queue.
    void addToQueue();
    // The native folder dialog; new outputs go into the chosen folder.
    void chooseOutputDirectory();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildLeftPanel();
    QWidget *buildSettingsPanel();
    QWidget *buildProgressPanel();
    void buildToolBarButtons();
    void refreshToolBar();
    void refreshSettings();
    void refreshProgress();
    void refreshOutputLocation();
    void tintIcons();
    void onTaskAction(const QString &taskId, TaskRowItem::Action action);
    void showError(const QString &text);
    void saveLayout();
    void placeFilePanelEdge(int width);

    ConvertProvider &_convert;
    FileListProvider &_files;
    SettingsProvider &_settings;
    NativeFileDialog *_dialog;
    int _rightPanelIndex = settingsPanel;
    bool _panelsShown = false;
    WindowLayoutStore _layout;
    QSplitter *_splitter;
    QTimer *_saveLayout;
    bool _edgePlaced = false;

    FileListWidget *_fileList;
    QLabel *_fileCount;
    QPushButton *_addFiles;
    IconButton *_selectAll;
    IconButton *_deselectAll;

    QStackedWidget *_rightPanels;
    Banner *_error;
    ChipGroup *_presets;
    FormatSegmentedControl *_format;
    ElidedLabel *_outputLocation;
    QPushButton *_changeOutput;
    IconButton *_resetOutput;
    VideoSettingsPanel *_video;
    QLabel *_videoAudioOnly;
    AudioSettingsPanel *_audio;

    QStackedWidget *_progressBody;
    QLabel *_progressTitle;
    QPushButton *_newConversion;
    QPushButton *_backToSettings;
    ConvertTaskFilter *_taskModel;
    TaskListProgress *_taskList;

    QList<QWidget *> _toolBarButtons;
    QPointer<ToolBarButton> _toolAdd;
    QPointer<ToolBarButton> _toolSettings;
    QPointer<ToolBarButton> _toolProgress;
    QPointer<ToolBarButton> _toolQueue;
    QPointer<ToolBarButton> _toolStop;
    QPointer<ToolBarButton> _toolStart;
};
