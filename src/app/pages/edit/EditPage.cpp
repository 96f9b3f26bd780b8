/*
 * Builds the Edit screen and keeps it in step with one EditProvider. The constructor lays out a
 * header (the panel selector and the open-status note) above a stack of two views, the no-file
 * view and the editor, then connects the provider's changed signal to refresh. refresh picks the
 * view, the panel and the export button's state from the provider and _panelIndex. Opening a file
 * and running an edit both start provider coroutines, each kept alive by a TaskWatcher that
 * deletes itself; their outcomes reach the screen only as provider changes. The export button
 * exists only after toolBarButtons is called, and until then refresh skips it.
 */
#include "pages/edit/EditPage.h"

#include "core/TaskWatcher.h"
#include "pages/edit/EditFileCard.h"
#include "pages/edit/EditMergePanel.h"
#include "pages/edit/EditNote.h"
#include "pages/edit/EditResizePanel.h"
#include "pages/edit/EditRunStatus.h"
#include "pages/edit/EditSpeedPanel.h"
#include "pages/edit/EditTransformPanel.h"
#include "pages/edit/EditTrimPanel.h"
#include "providers/EditProvider.h"
#include "widgets/common/FileDropZone.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/PlainToolTip.h"
#include "widgets/common/ScreenParts.h"
#include "widgets/common/SegmentedControl.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ToolBarButton.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

EditPage::EditPage(EditProvider &provider, NativeFileDialog *dialog, QWidget *parent)
    : QWidget(parent), _provider(provider), _dialog(dialog)
{
    setObjectName(QStringLiteral("editScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Above both views: merging needs no file being edited, so its panel is reachable from the
    // start, and a refused file is named whichever view is shown.
    auto *header = new QWidget(this);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(ThemeMetrics::spacingXl, ThemeMetrics::spacingL, ThemeMetrics::spacingXl, 0);
    headerLayout->setSpacing(ThemeMetrics::spacingS);
    _panelSelector = new SegmentedControl(header);
    _panelSelector->setObjectName(QStringLiteral("editPanelSelector"));
    _panelSelector->setAccessibleName(tr("편집 종류"));
    // Segments are added in Panel order, so a segment's index is also its Panel value and its page
    // in _panels.
    _panelSelector->addSegment(tr("트리밍"), trimPanel);
    _panelSelector->addSegment(tr("회전/뒤집기"), transformPanel);
    _panelSelector->addSegment(tr("크기 조정"), resizePanel);
    _panelSelector->addSegment(tr("속도"), speedPanel);
    _panelSelector->addSegment(tr("병합"), mergePanel);
    headerLayout->addWidget(_panelSelector, 0, Qt::AlignLeft);
    _openStatus = new EditNote(header);
    _openStatus->setObjectName(QStringLiteral("editOpenStatus"));
    headerLayout->addWidget(_openStatus);
    layout->addWidget(header);

    _views = new QStackedWidget(this);
    // Page 0 is the no-file view and page 1 the editor; showsNoFileView and refresh both rely on
    // this order.
    _views->addWidget(_buildNoFileView());
    _views->addWidget(_buildEditor());
    layout->addWidget(_views, 1);
    connect(_panelSelector, &SegmentedControl::activated, this,
            [this](int index, const QVariant &) { setPanelIndex(index); });
    connect(&_provider, &EditProvider::changed, this, &EditPage::refresh);
    refresh();
}

QWidget *EditPage::_buildNoFileView()
{
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("editNoFileView"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(ThemeMetrics::spacingXl, ThemeMetrics::spacingXl, ThemeMetrics::spacingXl,
                               ThemeMetrics::spacingXl);
    layout->setSpacing(ThemeMetrics::spacingL);
    layout->addStretch();
    layout->addWidget(new IconLabel(QStringLiteral("movie"), 64, ThemeColors::Role::muted, view), 0, Qt::AlignHCenter);
    auto *prompt = new PlainLabel(tr("편집할 파일을 선택하세요"), view);
    prompt->setProperty("role", QStringLiteral("title"));
    layout->addWidget(prompt, 0, Qt::AlignHCenter);
    _dropZone = new FileDropZone(_dialog, view);
    _dropZone->setObjectName(QStringLiteral("editDropZone"));
    _dropZone->setFixedSize(400, 200);
    layout->addWidget(_dropZone, 0, Qt::AlignHCenter);
    layout->addStretch();
    // Only the first path is opened, however many were dropped or chosen.
    connect(_dropZone, &FileDropZone::filesChosen, this,
            [this](const QStringList &paths) { _openPath(paths.first()); });
    return view;
}

QWidget *EditPage::_buildEditor()
{
    auto *editor = new QWidget(this);
    editor->setObjectName(QStringLiteral("editEditor"));
    auto *layout = new QVBoxLayout(editor);
    layout->setContentsMargins(ThemeMetrics::spacingXl, ThemeMetrics::spacingL, ThemeMetrics::spacingXl,
                               ThemeMetrics::spacingL);
    layout->setSpacing(ThemeMetrics::spacingL);

    _fileCard = new EditFileCard(editor);
    layout->addWidget(_fileCard);

    _panels = new QStackedWidget(editor);
    _trim = new EditTrimPanel(_provider);
    _transform = new EditTransformPanel(_provider);
    _resize = new EditResizePanel(_provider);
    _speed = new EditSpeedPanel(_provider);
    _merge = new EditMergePanel(_provider, _dialog);
    // The four panels are wrapped in scroll areas in Panel order, and merge is added last without
    // one. Each area takes the segment text at the index it is about to get, so the first area is
    // named "트리밍".
    for (QWidget *panel : {static_cast<QWidget *>(_trim), static_cast<QWidget *>(_transform),
                           static_cast<QWidget *>(_resize), static_cast<QWidget *>(_speed)}) {
        QScrollArea *area = ScreenParts::scrolled(panel, _panels);
        area->setAccessibleName(_panelSelector->segmentText(_panels->count()));
        _panels->addWidget(area);
    }
    _panels->addWidget(_merge);
    layout->addWidget(_panels, 1);

    _status = new EditRunStatus(_provider, editor);
    layout->addWidget(_status);

    // Clearing the current file makes the next refresh show the no-file view, unless the merge
    // panel is shown.
    connect(_fileCard, &EditFileCard::changeRequested, this, [this] { _provider.setCurrentFile(std::nullopt); });
    connect(&_provider, &EditProvider::changed, _trim, &EditTrimPanel::refresh);
    connect(&_provider, &EditProvider::changed, _transform, &EditTransformPanel::refresh);
    connect(&_provider, &EditProvider::changed, _resize, &EditResizePanel::refresh);
    connect(&_provider, &EditProvider::changed, _speed, &EditSpeedPanel::refresh);
    connect(&_provider, &EditProvider::changed, _merge, &EditMergePanel::refresh);
    connect(_trim, &EditTrimPanel::executeRequested, this, [this] { execute(EditOperation::trim); });
    // The transform panel's signal carries the operation itself (rotate or flip), so it goes
    // straight to execute.
    connect(_transform, &EditTransformPanel::executeRequested, this, &EditPage::execute);
    connect(_resize, &EditResizePanel::executeRequested, this, [this] { execute(EditOperation::resize); });
    connect(_speed, &EditSpeedPanel::executeRequested, this, [this] { execute(EditOperation::speed); });
    connect(_merge, &EditMergePanel::executeRequested, this, [this] { execute(EditOperation::merge); });
    return editor;
}

QList<QWidget *> EditPage::toolBarButtons()
{
    // Made here without a parent, for the tool bar to take over; refresh then drives the export
    // button's text, visibility and state.
    _open = new ToolBarButton(QStringLiteral("folder_open"), tr("파일 열기"));
    _open->setObjectName(QStringLiteral("editOpenFile"));
    _export = new ToolBarButton(QStringLiteral("upload_file"), tr("내보내기"));
    _export->setObjectName(QStringLiteral("editExport"));
    _export->setPrimary(true);
    connect(_open, &ToolBarButton::clicked, this, &EditPage::openFile);
    connect(_export, &ToolBarButton::clicked, this, &EditPage::exportFile);
    ScreenParts::primaryShortcut(this, _export);
    // Runs refresh again, because every earlier refresh skipped the export button while it was
    // still null.
    refresh();
    // The nullptr between the two buttons is the spacer.
    return {_open, nullptr, _export};
}

void EditPage::setPanelIndex(int index)
{
    // Out-of-range indexes are ignored, panelCount itself included, and the current panel is kept.
    if (index < 0 || index >= panelCount)
        return;
    _panelIndex = index;
    refresh();
}

QLabel *EditPage::openStatusLabel() const
{
    return _openStatus;
}

bool EditPage::showsNoFileView() const
{
    return _views->currentIndex() == 0;
}

void EditPage::refresh()
{
    const bool hasFile = _provider.currentFile().has_value();
    // Merge shows the editor even without a file. With no file, the trim panel gives view 0 and
    // the merge panel gives view 1.
    _views->setCurrentIndex(hasFile || _panelIndex == mergePanel ? 1 : 0);
    _panelSelector->setCurrentIndex(_panelIndex);
    _panels->setCurrentIndex(_panelIndex);
    // The card still gets its file and facts while hidden, so it is current when it is shown
    // again.
    _fileCard->setVisible(hasFile && _panelIndex != mergePanel);
    _fileCard->setFile(_provider.currentFile());
    const std::optional<MediaInfo> &media = _provider.currentMedia();
    _fileCard->setFacts(media ? EditInputCheck::factsText(*media) : QString());
    // While a probe runs its message takes precedence; a refusal is shown only afterwards, and
    // with neither the note is hidden.
    if (_provider.isOpening())
        _openStatus->setNote(EditInputCheck::Note{tr("파일을 확인하는 중..."), false});
    else if (_provider.openRefusal())
        _openStatus->setNote(EditInputCheck::Note{*_provider.openRefusal()});
    else
        _openStatus->setNote(std::nullopt);
    // Null until toolBarButtons has made the buttons.
    if (_export) {
        const EditOperation operation = shownOperation();
        const std::optional<QString> refusal = _refusalOf(operation);
        _export->setVisible(hasFile || _panelIndex == mergePanel);
        // When a rotation and a flip are both chosen, the text ends in "…" because the click opens
        // a choice menu instead of running an edit.
        _export->setText(exportAsks() ? tr("회전/뒤집기 내보내기…") : exportText(operation));
        _export->setEnabled(!_provider.isRunning() && !refusal);
        // The panel shows the same reason under its row.
        _export->setToolTip(refusal ? PlainToolTip::of(*refusal) : ScreenParts::withPrimaryShortcut(exportText(operation)));
    }
}

EditOperation EditPage::shownOperation() const
{
    switch (_panelIndex) {
    case transformPanel:
        // With no rotation and a horizontal flip, this gives flip. With any rotation chosen, or
        // with neither, it gives rotate.
        return _provider.rotateAngle() == RotateAngle::none && _provider.flipDirection() != FlipDirection::none
                   ? EditOperation::flip
                   : EditOperation::rotate;
    case resizePanel: return EditOperation::resize;
    case speedPanel: return EditOperation::speed;
    case mergePanel: return EditOperation::merge;
    default: return EditOperation::trim;
    }
}

QString EditPage::exportText(EditOperation operation)
{
    switch (operation) {
    case EditOperation::trim: return tr("트리밍 내보내기");
    case EditOperation::rotate: return tr("회전 내보내기");
    case EditOperation::flip: return tr("뒤집기 내보내기");
    case EditOperation::resize: return tr("크기 조정 내보내기");
    case EditOperation::speed: return tr("속도 변경 내보내기");
    // Merge leaves the switch so the function still returns a string if the operation holds a
    // value outside the listed cases.
    case EditOperation::merge: break;
    }
    return tr("병합 내보내기");
}

std::optional<QString> EditPage::_refusalOf(EditOperation operation) const
{
    std::optional<EditInputCheck::Note> note;
    switch (operation) {
    case EditOperation::trim:
        // Each checked operation first asks the provider whether it can run, and reads its note
        // only when it cannot.
        if (_provider.canTrim())
            return std::nullopt;
        note = _provider.trimNote();
        break;
    case EditOperation::resize:
        if (_provider.canResize())
            return std::nullopt;
        note = _provider.resizeCheck().note;
        break;
    case EditOperation::merge:
        if (_provider.canMerge())
            return std::nullopt;
        note = _provider.mergeNote();
        break;
    // Rotate, flip and speed are refused here only for lacking a current file.
    default:
        if (_provider.currentFile())
            return std::nullopt;
        break;
    }
    // Without a note (for example, rotate with no file), the reason falls back to "편집할 파일을 선택하세요".
    return note ? note->text : tr("편집할 파일을 선택하세요");
}

void EditPage::openFile()
{
    // The no-file view's drop zone browses the same file types and opens the first chosen file.
    _dropZone->browseFiles();
}

void EditPage::_openPath(const QString &path)
{
    // A refusal reaches the screen through the state holder; the watcher only keeps the probe.
    auto *watcher = new TaskWatcher(this);
    // The watcher deletes itself once the probe either succeeds or fails.
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
    watcher->watch<bool>(_provider.openFile(path), {});
}

bool EditPage::exportAsks() const
{
    return _panelIndex == transformPanel && _provider.rotateAngle() != RotateAngle::none &&
           _provider.flipDirection() != FlipDirection::none;
}

void EditPage::exportFile()
{
    if (!exportAsks()) {
        execute(shownOperation());
        return;
    }
    // Both a rotation and a flip are chosen, and each is its own edit: the user says which.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("editExportChoice"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *rotate = menu->addAction(tr("회전 내보내기 (%1)").arg(displayName(_provider.rotateAngle())));
    rotate->setObjectName(QStringLiteral("exportRotate"));
    connect(rotate, &QAction::triggered, this, [this] { execute(EditOperation::rotate); });
    QAction *flip = menu->addAction(tr("뒤집기 내보내기 (%1)").arg(displayName(_provider.flipDirection())));
    flip->setObjectName(QStringLiteral("exportFlip"));
    connect(flip, &QAction::triggered, this, [this] { execute(EditOperation::flip); });
    // Opens under the export button's lower-left corner, or at the cursor when exportFile runs
    // before the tool bar buttons exist.
    menu->popup(_export ? _export->mapToGlobal(QPoint(0, _export->height())) : QCursor::pos());
}

void EditPage::execute(EditOperation operation)
{
    // The lambda runs at once and starts the chosen provider coroutine. Merge falls out of the
    // switch so every path returns the same task type.
    QCoro::Task<std::shared_ptr<EditTask>> task = [&] {
        switch (operation) {
        case EditOperation::trim: return _provider.executeTrim();
        case EditOperation::rotate: return _provider.executeRotate();
        case EditOperation::flip: return _provider.executeFlip();
        case EditOperation::resize: return _provider.executeResize();
        case EditOperation::speed: return _provider.executeSpeedChange();
        case EditOperation::merge: break;
        }
        return _provider.executeMerge();
    }();
    // The outcome reaches the screen through the state holder; the watcher only keeps the run.
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
    // Moving the task into the watcher keeps the run alive after execute returns; the watcher
    // deletes itself when the run ends either way.
    watcher->watch<std::shared_ptr<EditTask>>(std::move(task), {});
}
