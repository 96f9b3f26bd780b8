#pragma once

#include "pages/edit/EditOperation.h"

#include <optional>

#include <QList>
#include <QWidget>

class EditFileCard;
class EditMergePanel;
class EditNote;
class EditProvider;
class EditResizePanel;
class EditRunStatus;
class EditSpeedPanel;
class EditTransformPanel;
class EditTrimPanel;
class FileDropZone;
class NativeFileDialog;
class QLabel;
class QStackedWidget;
class SegmentedControl;
class ToolBarButton;

// The Edit section: a segmented row choosing one of five panels (trim, rotate and flip, resize,
// speed, merge), and under it, for the first four without a file, a large icon,
// "편집할 파일을 선택하세요" and a drop zone; with a file (and always on merge, which needs none)
// the panel, the current-file card (name, path, length and frame size) above every panel but
// merge, and below them what the last edit did. A file is opened only once the probe finds media
// in it (a line under the row says it is being checked); otherwise that line names it and the
// open file stays. The tool bar's "파일 열기" chooses a file through the native dialog; the
// export button (shown with a file, and on merge) names the operation it runs ("트리밍 내보내기") and is disabled, with
// the reason as its tool tip, while that operation cannot run.
class EditPage : public QWidget {
    Q_OBJECT
public:
    enum Panel { trimPanel, transformPanel, resizePanel, speedPanel, mergePanel, panelCount };

    EditPage(EditProvider &provider, NativeFileDialog *dialog, QWidget *parent = nullptr);

    // "파일 열기", a spacer and "내보내기", for the window's tool bar (which takes them over).
    QList<QWidget *> toolBarButtons();

    int panelIndex() const { return _panelIndex; }
    void setPanelIndex(int index);
    bool showsNoFileView() const;
    // What the export button runs: the operation of the panel shown (on the rotate and flip
    // panel: the rotation, or the flip when no rotation is chosen).
    EditOperation shownOperation() const;
    static QString exportText(EditOperation operation);
    // Whether the export button asks which edit to run: on the rotate and flip panel with both a
    // rotation and a flip chosen.
    bool exportAsks() const;
    // "파일을 확인하는 중..." while a file is probed, then why it was not opened; hidden otherwise.
    QLabel *openStatusLabel() const;

    FileDropZone *dropZone() const { return _dropZone; }
    SegmentedControl *panelSelector() const { return _panelSelector; }
    EditFileCard *fileCard() const { return _fileCard; }
    EditTrimPanel *trimPanelWidget() const { return _trim; }
    EditTransformPanel *transformPanelWidget() const { return _transform; }
    EditResizePanel *resizePanelWidget() const { return _resize; }
    EditSpeedPanel *speedPanelWidget() const { return _speed; }
    EditMergePanel *mergePanelWidget() const { return _merge; }
    EditRunStatus *runStatus() const { return _status; }
    ToolBarButton *exportButton() const { return _export; }

public slots:
    void refresh();
    // The native file dialog; the first chosen file becomes the file being edited.
    void openFile();
    // Runs shownOperation(), or asks first (exportAsks()).
    void exportFile();
    void execute(EditOperation operation);

private:
    QWidget *_buildNoFileView();
    QWidget *_buildEditor();
    void _openPath(const QString &path);
    // Why `operation` cannot run with what is typed (none: it can); the panel shows the same.
    std::optional<QString> _refusalOf(EditOperation operation) const;

    EditProvider &_provider;
    NativeFileDialog *_dialog;
    int _panelIndex = trimPanel;
    QStackedWidget *_views;
    FileDropZone *_dropZone;
    SegmentedControl *_panelSelector;
    EditNote *_openStatus;
    EditFileCard *_fileCard;
    QStackedWidget *_panels;
    EditTrimPanel *_trim;
    EditTransformPanel *_transform;
    EditResizePanel *_resize;
    EditSpeedPanel *_speed;
    EditMergePanel *_merge;
    EditRunStatus *_status;
    ToolBarButton *_open = nullptr;
    ToolBarButton *_export = nullptr;
};
