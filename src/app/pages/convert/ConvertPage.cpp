/*
 * Builds the Convert screen and keeps it in step with ConvertProvider, FileListProvider and
 * SettingsProvider. A splitter holds the file panel on the left and a right side with an error
 * banner above a stack of two pages: settings at index 0 and progress at index 1. The page stores
 * no conversion settings of its own. Each provider `changed` signal runs the matching refresh
 * methods, which read the providers and push values into the widgets, while widget signals call
 * straight back into ConvertProvider. Longer operations are handed to TaskWatcher objects that
 * delete themselves on success or failure, and the splitter width goes through WindowLayoutStore
 * through a debounce timer, the destructor and the first show.
 */
#include "pages/convert/ConvertPage.h"

#include "core/Diagnostics.h"
#include "core/TaskWatcher.h"
#include "core/platform/NativeFileDialog.h"
#include "pages/convert/AudioSettingsPanel.h"
#include "pages/convert/FormatSegmentedControl.h"
#include "pages/convert/TaskListProgress.h"
#include "pages/convert/VideoSettingsPanel.h"
#include "pages/window/MainToolBar.h"
#include "providers/ConvertProvider.h"
#include "providers/ConvertTaskFilter.h"
#include "providers/QueueTaskListModel.h"
#include "providers/FileListProvider.h"
#include "providers/SettingsProvider.h"
#include "services/ConvertPreset.h"
#include "services/SettingsStore.h"
#include "widgets/common/Banner.h"
#include "widgets/common/Card.h"
#include "widgets/common/Chip.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/DesktopLinks.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/EmptyState.h"
#include "widgets/common/FileDropZone.h"
#include "widgets/common/FileListWidget.h"
#include "widgets/common/IconButton.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/Icons.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ScreenParts.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ToolBarButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The file panel's width until the user drags its edge, and the least either side keeps.
constexpr int kFilePanelWidth = 360;
// The file panel cannot be narrower than this, and a stored width below it is raised to it when
// the edge is first placed.
constexpr int kFilePanelMinimumWidth = 240;
// The right side never shrinks below the settings panel width from the theme metrics; together
// with the file panel minimum this sets how narrow the splitter can get.
constexpr int kRightPanelMinimumWidth = ThemeMetrics::settingsPanelWidth;
// The WindowLayoutStore key that saveLayout writes the file panel width under and that showEvent
// reads it back from.
const char *const kFilePanelWidthKey = "convertFilePanelWidth";
// The settings column stays readable on a wide window.
constexpr int kSettingsColumnMaxWidth = 640;

// Pairs a preset with its chip icon name; the chip's value is `int(preset)`, which the
// `valueChosen` handler casts back to ConvertPreset.
struct PresetChip {
    ConvertPreset preset;
    const char *icon;
};

// The array order is the order in which the chips appear in the quick-preset group.
constexpr PresetChip kPresetChips[] = {
    {ConvertPreset::smartphone, "smartphone"}, {ConvertPreset::messenger, "forum"},
    {ConvertPreset::email, "email"},           {ConvertPreset::youtube, "smart_display"},
    {ConvertPreset::mp3Extract, "music_note"}, {ConvertPreset::flacExtract, "graphic_eq"},
    {ConvertPreset::lossless, "auto_awesome"},
};

// Writes a diagnostic line under the "Convert" tag; startConversion uses it to trace each step of
// a start.
void say(const QString &text)
{
    Diagnostics::print("Convert", text);
}

// A one-pixel line marked with the "divider" property: a vertical line gets a fixed width of 1, a
// horizontal one a fixed height of 1.
QFrame *divider(QWidget *parent, Qt::Orientation orientation)
{
    auto *line = new QFrame(parent);
    line->setProperty("divider", true);
    if (orientation == Qt::Vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    return line;
}

// A section of the settings column: its heading, then the content.
QWidget *section(const QString &title, const QString &icon, QWidget *content, QWidget *parent)
{
    // Zero margins leave the column's own spacing as the only gap between sections.
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingS);
    layout->addWidget(new SectionHeader(title, icon, box));
    layout->addWidget(content);
    return box;
}

} // namespace

// The build order matters: the left panel creates `_fileCount`, the progress panel creates
// `_taskList`, and the tool-bar buttons must exist before the refresh calls at the end, which read
// all of them.
ConvertPage::ConvertPage(ConvertProvider &convert, FileListProvider &files, SettingsProvider &settings,
                         NativeFileDialog *dialog, QWidget *parent)
    : QWidget(parent), _convert(convert), _files(files), _settings(settings), _dialog(dialog)
{
    setObjectName(QStringLiteral("convertScreen"));

    auto *left = buildLeftPanel();
    // The banner's "닫기" action only hides it, and errorText reports an empty string while it is
    // hidden.
    _error = new Banner(QString(), tr("닫기"), this);
    _error->setObjectName(QStringLiteral("convertError"));
    _error->hide();
    connect(_error, &Banner::actionTriggered, _error, &QWidget::hide);
    _rightPanels = new QStackedWidget(this);
    _rightPanels->setObjectName(QStringLiteral("convertRightPanels"));
    // Pages must be added in Panel enum order, so that settingsPanel (0) and progressPanel (1) are
    // the stack indexes that setRightPanelIndex passes to setCurrentIndex.
    _rightPanels->addWidget(buildSettingsPanel());
    _rightPanels->addWidget(buildProgressPanel());

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto *errorBox = new QVBoxLayout;
    // The banner gets side and top margins but none below, so it sits flush on the panel stack.
    errorBox->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingM, ThemeMetrics::spacingL, 0);
    errorBox->addWidget(_error);
    rightLayout->addLayout(errorBox);
    rightLayout->addWidget(_rightPanels, 1);

    // The file panel's edge can be dragged; the width is kept for the next run. A wide window
    // widens the settings up to their column's width, and the file list beyond it, so the names
    // get the room instead of an empty stretch beside the settings.
    right->setMinimumWidth(kRightPanelMinimumWidth);
    // The cap is the settings column maximum plus the scroll bar's width, because the scroll
    // area's vertical bar takes that room beside the column. With a 16-pixel bar the cap is 640 +
    // 16 = 656.
    right->setMaximumWidth(kSettingsColumnMaxWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    _splitter = new QSplitter(Qt::Horizontal, this);
    _splitter->setObjectName(QStringLiteral("convertSplitter"));
    // Neither side can be dragged away to nothing; each stops at its minimum width.
    _splitter->setChildrenCollapsible(false);
    _splitter->setHandleWidth(1);
    _splitter->addWidget(left);
    _splitter->addWidget(right);
    // When the window grows, the right side takes the extra width until it reaches its maximum.
    // Past that point, the file panel takes the rest.
    _splitter->setStretchFactor(0, 0);
    _splitter->setStretchFactor(1, 1);
    // These sizes are only proportions until the splitter has a real width; showEvent later places
    // the edge in pixels.
    _splitter->setSizes({kFilePanelWidth, 10000});
    // Debounces saving: each splitter move restarts a 300 ms single-shot timer, so a drag is
    // written once, after it pauses.
    _saveLayout = new QTimer(this);
    _saveLayout->setSingleShot(true);
    _saveLayout->setInterval(300);
    // `qOverload<>` picks the argument-less `start()`. Without it, the position that
    // `splitterMoved` passes would become the timer's interval instead of the 300 ms set above.
    connect(_splitter, &QSplitter::splitterMoved, _saveLayout, qOverload<>(&QTimer::start));
    connect(_saveLayout, &QTimer::timeout, this, &ConvertPage::saveLayout);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_splitter);

    buildToolBarButtons();

    // Only the count label and the tool bar depend on the file list; `%n` lets the translation
    // choose the plural form.
    connect(&_files, &FileListProvider::changed, this, [this] {
        _fileCount->setText(tr("%n개", nullptr, int(_files.files().size())));
        refreshToolBar();
    });
    // A provider change can touch the settings, the task list and whether a conversion runs, so
    // all three views are refreshed.
    connect(&_convert, &ConvertProvider::changed, this, [this] {
        refreshSettings();
        refreshProgress();
        refreshToolBar();
    });
    // Both the settings store and the hardware families feed refreshSettings through
    // `offeredHardwareFamilies`.
    connect(&_settings.settings(), &SettingsStore::changed, this, &ConvertPage::refreshSettings);
    connect(&_settings, &SettingsProvider::hardwareFamiliesChanged, this, &ConvertPage::refreshSettings);
    connect(_taskList, &TaskListProgress::actionTriggered, this, &ConvertPage::onTaskAction);

    // Signals only report later changes, so the first state is pushed here by hand.
    _fileCount->setText(tr("%n개", nullptr, int(_files.files().size())));
    tintIcons();
    refreshSettings();
    refreshProgress();
    refreshToolBar();
    // This also refreshes the tool bar again, now with the settings button marked active.
    setRightPanelIndex(settingsPanel);
}

QWidget *ConvertPage::buildLeftPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("convertFilePanel"));
    panel->setMinimumWidth(kFilePanelMinimumWidth);
    panel->setProperty("surface", QStringLiteral("surface"));
    // Without this attribute a plain QWidget does not paint the styled background that its
    // "surface" property selects.
    panel->setAttribute(Qt::WA_StyledBackground);

    auto *title = new PlainLabel(tr("파일 목록"), panel);
    title->setProperty("role", QStringLiteral("section"));
    _fileCount = new PlainLabel(panel);
    _fileCount->setObjectName(QStringLiteral("convertFileCount"));
    _fileCount->setProperty("role", QStringLiteral("small"));
    auto *header = new QHBoxLayout;
    header->setSpacing(ThemeMetrics::spacingS);
    header->addWidget(new IconLabel(QStringLiteral("folder"), ThemeMetrics::iconSmall, ThemeColors::Role::muted, panel));
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(_fileCount);

    // The file list gets the same dialog pointer as this page, which may be null.
    _fileList = new FileListWidget(_files, _dialog, panel);

    _addFiles = new QPushButton(tr("파일 추가"), panel);
    _addFiles->setObjectName(QStringLiteral("convertAddFiles"));
    _addFiles->setCursor(Qt::PointingHandCursor);
    _selectAll = new IconButton(QStringLiteral("check_circle"), tr("모두 선택"), panel);
    _selectAll->setObjectName(QStringLiteral("convertSelectAll"));
    _deselectAll = new IconButton(QStringLiteral("highlight_off"), tr("선택 해제"), panel);
    _deselectAll->setObjectName(QStringLiteral("convertDeselectAll"));
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(ThemeMetrics::spacingXs);
    bottom->addWidget(_addFiles);
    bottom->addStretch(1);
    bottom->addWidget(_selectAll);
    bottom->addWidget(_deselectAll);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingM, ThemeMetrics::spacingM, ThemeMetrics::spacingM);
    layout->setSpacing(ThemeMetrics::spacingS);
    layout->addLayout(header);
    layout->addWidget(divider(panel, Qt::Horizontal));
    layout->addWidget(_fileList, 1);
    layout->addWidget(divider(panel, Qt::Horizontal));
    layout->addLayout(bottom);

    connect(_addFiles, &QPushButton::clicked, this, &ConvertPage::addFiles);
    connect(_selectAll, &QToolButton::clicked, this, [this] { _files.selectAll(); });
    connect(_deselectAll, &QToolButton::clicked, this, [this] { _files.deselectAll(); });
    return panel;
}

// The column and scroll area are created without a parent and are adopted by the holder and by the
// panel stack.
QWidget *ConvertPage::buildSettingsPanel()
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("convertSettingsPanel"));
    column->setMaximumWidth(kSettingsColumnMaxWidth);

    _presets = new ChipGroup(ChipGroup::Selection::exclusive, column);
    _presets->setObjectName(QStringLiteral("quickPresets"));
    for (const PresetChip &chip : kPresetChips)
        _presets->addChip(displayName(chip.preset), int(chip.preset), QString::fromLatin1(chip.icon));
    // Choosing a chip only applies the preset; the highlighted chip is set later by
    // refreshSettings from `selectedPreset`.
    connect(_presets, &ChipGroup::valueChosen, this,
            [this](const QVariant &value) { _convert.applyPreset(static_cast<ConvertPreset>(value.toInt())); });

    _format = new FormatSegmentedControl(column);
    _format->setAccessibleName(tr("출력 포맷"));
    connect(_format, &FormatSegmentedControl::containerChosen, this,
            [this](ContainerFormat container) { _convert.setOutputFormat(container); });
    auto *formatRow = new QWidget(column);
    auto *formatLayout = new QHBoxLayout(formatRow);
    formatLayout->setContentsMargins(0, 0, 0, 0);
    formatLayout->addWidget(_format);
    formatLayout->addStretch(1);

    auto *location = new Card(column);
    location->setObjectName(QStringLiteral("outputLocationBox"));
    _outputLocation = new ElidedLabel(QString(), location);
    _outputLocation->setObjectName(QStringLiteral("outputLocation"));
    _resetOutput = new IconButton(QStringLiteral("close"), tr("원본 파일과 같은 위치로"), location);
    _resetOutput->setObjectName(QStringLiteral("resetOutputLocation"));
    _changeOutput = new QPushButton(tr("변경"), location);
    _changeOutput->setObjectName(QStringLiteral("changeOutputLocation"));
    _changeOutput->setCursor(Qt::PointingHandCursor);
    auto *locationRow = new QHBoxLayout;
    locationRow->setSpacing(ThemeMetrics::spacingS);
    locationRow->addWidget(new IconLabel(QStringLiteral("folder_open"), ThemeMetrics::iconSmall, ThemeColors::Role::muted, location));
    locationRow->addWidget(_outputLocation, 1);
    locationRow->addWidget(_resetOutput);
    locationRow->addWidget(_changeOutput);
    location->contentLayout()->addLayout(locationRow);
    connect(_changeOutput, &QPushButton::clicked, this, &ConvertPage::chooseOutputDirectory);
    // Clearing the chosen folder returns outputs to the source files' location, and
    // refreshOutputLocation then hides this button.
    connect(_resetOutput, &QToolButton::clicked, this, [this] { _convert.setChosenOutputDirectory(std::nullopt); });

    auto *videoBox = new Card(column);
    _video = new VideoSettingsPanel(videoBox);
    videoBox->contentLayout()->addWidget(_video);
    // In the panel's place while the output holds sound only: no control that would change nothing.
    _videoAudioOnly = new PlainLabel(videoBox);
    _videoAudioOnly->setObjectName(QStringLiteral("videoAudioOnlyNote"));
    _videoAudioOnly->setProperty("role", QStringLiteral("small"));
    _videoAudioOnly->setWordWrap(true);
    videoBox->contentLayout()->addWidget(_videoAudioOnly);
    connect(_video, &VideoSettingsPanel::settingsChanged, this,
            [this](const VideoSettings &video) { _convert.setVideoSettings(video); });
    auto *audioBox = new Card(column);
    _audio = new AudioSettingsPanel(audioBox);
    audioBox->contentLayout()->addWidget(_audio);
    connect(_audio, &AudioSettingsPanel::settingsChanged, this,
            [this](const AudioSettings &audio) { _convert.setAudioSettings(audio); });

    // The column's own headings name these boxes; the panels' titles would repeat them.
    for (const char *title : {"videoTitle", "audioTitle"}) {
        // Looks up the panels' title labels by object name and hides any it finds; a missing name
        // is skipped.
        if (auto *label = column->findChild<QLabel *>(QString::fromLatin1(title)))
            label->hide();
    }

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingL, ThemeMetrics::spacingL, ThemeMetrics::spacingL);
    layout->setSpacing(ThemeMetrics::spacingXl);
    layout->addWidget(section(tr("빠른 프리셋"), QStringLiteral("bolt"), _presets, column));
    layout->addWidget(section(tr("출력 포맷"), QStringLiteral("description"), formatRow, column));
    layout->addWidget(section(tr("출력 위치"), QStringLiteral("folder"), location, column));
    layout->addWidget(section(tr("비디오 설정"), QStringLiteral("videocam"), videoBox, column));
    layout->addWidget(section(tr("오디오 설정"), QStringLiteral("volume_up"), audioBox, column));
    layout->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("convertSettingsScroll"));
    scroll->setAccessibleName(tr("변환 설정"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable with horizontal scrolling off, the holder follows the viewport's width, and only
    // vertical scrolling remains.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    holder->setProperty("surface", QStringLiteral("window"));
    holder->setAttribute(Qt::WA_StyledBackground);
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(column, 1);
    // The column takes width up to its 640-pixel cap, and any width beyond that falls to this
    // trailing stretch, so the column stays at the left edge.
    holderLayout->addStretch(0);
    scroll->setWidget(holder);
    return scroll;
}

QWidget *ConvertPage::buildProgressPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("convertProgressPanel"));

    // The empty state is page 0 and the task content page 1 of `_progressBody`, matching the index
    // that refreshProgress picks from whether tasks exist.
    auto *empty = new EmptyState(QStringLiteral("hourglass_empty"), tr("진행 중인 작업 없음"), QString(), panel);
    empty->setObjectName(QStringLiteral("convertProgressEmpty"));
    empty->setDetailText(tr("파일을 선택하고 변환을 시작하세요"));

    auto *content = new QWidget(panel);
    _progressTitle = new PlainLabel(content);
    _progressTitle->setObjectName(QStringLiteral("convertProgressTitle"));
    _progressTitle->setProperty("role", QStringLiteral("title"));
    _newConversion = new QPushButton(tr("새 변환"), content);
    _newConversion->setObjectName(QStringLiteral("newConversion"));
    _newConversion->setProperty("primary", true);
    _newConversion->setCursor(Qt::PointingHandCursor);
    _backToSettings = new QPushButton(tr("설정으로"), content);
    _backToSettings->setObjectName(QStringLiteral("backToSettings"));
    _backToSettings->setCursor(Qt::PointingHandCursor);
    auto *header = new QHBoxLayout;
    header->setSpacing(ThemeMetrics::spacingS);
    header->addWidget(_progressTitle);
    header->addStretch(1);
    header->addWidget(_newConversion);
    header->addWidget(_backToSettings);

    // One list of conversions, seen through this screen's filter: the tasks it started.
    auto *all = new QueueTaskListModel(&_convert.queue(), this);
    // The filter is parented to the page, not the panel, and wraps a model of the shared queue.
    _taskModel = new ConvertTaskFilter(_convert, this);
    _taskModel->setSourceModel(all);
    _taskList = new TaskListProgress(_taskModel, content);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingL, ThemeMetrics::spacingL, 0);
    contentLayout->setSpacing(ThemeMetrics::spacingM);
    contentLayout->addLayout(header);
    contentLayout->addWidget(_taskList, 1);

    _progressBody = new QStackedWidget(panel);
    _progressBody->addWidget(empty);
    _progressBody->addWidget(content);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_progressBody);

    // Clears completed tasks before going back, so the next visit to the progress panel does not
    // show the old batch.
    connect(_newConversion, &QPushButton::clicked, this, [this] {
        _convert.clearCompletedTasks();
        setRightPanelIndex(settingsPanel);
    });
    connect(_backToSettings, &QPushButton::clicked, this, [this] { setRightPanelIndex(settingsPanel); });
    return panel;
}

// The buttons are created without a parent and handed to the tool bar, which owns them. QPointer
// members become null if the tool bar deletes them.
void ConvertPage::buildToolBarButtons()
{
    _toolAdd = MainToolBar::makeButton(QStringLiteral("add"), tr("파일 추가"), QStringLiteral("convertToolAdd"));
    _toolSettings = MainToolBar::makeButton(QStringLiteral("tune"), tr("설정"), QStringLiteral("convertToolSettings"));
    _toolProgress = MainToolBar::makeButton(QStringLiteral("speed"), tr("진행률"), QStringLiteral("convertToolProgress"));
    _toolQueue = MainToolBar::makeButton(QStringLiteral("playlist_play"), tr("큐에 추가"), QStringLiteral("convertToolQueue"));
    _toolQueue->setToolTip(tr("선택한 파일을 작업 큐에 추가합니다"));
    _toolStop = MainToolBar::makeButton(QStringLiteral("stop"), tr("중지"), QStringLiteral("convertToolStop"));
    // With zero selected files the label is "변환 시작"; refreshToolBar replaces it with the count.
    _toolStart = MainToolBar::makeButton(QStringLiteral("play_arrow"), startLabel(0), QStringLiteral("convertToolStart"));
    auto *line = new QFrame;
    line->setProperty("divider", true);
    line->setFixedSize(1, 20);

    connect(_toolAdd, &QAbstractButton::clicked, this, &ConvertPage::addFiles);
    connect(_toolSettings, &QAbstractButton::clicked, this, [this] { setRightPanelIndex(settingsPanel); });
    connect(_toolProgress, &QAbstractButton::clicked, this, [this] { setRightPanelIndex(progressPanel); });
    connect(_toolQueue, &QAbstractButton::clicked, this, &ConvertPage::addToQueue);
    // Cancels every task. The watcher here only holds the result long enough to delete itself and
    // reports nothing.
    connect(_toolStop, &QAbstractButton::clicked, this, [this] {
        auto *watcher = new TaskWatcher(this);
        connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
        connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
        watcher->watch(_convert.cancelAllTasks());
    });
    connect(_toolStart, &QAbstractButton::clicked, this, &ConvertPage::startConversion);
    ScreenParts::primaryShortcut(this, _toolStart);
    // The null entry is the spacer between the panel buttons and the action buttons.
    _toolBarButtons = {_toolAdd, line, _toolSettings, _toolProgress, nullptr, _toolQueue, _toolStop, _toolStart};
}

// For example, 3 selected files give "3개 변환", while 0 or fewer give "변환 시작".
QString ConvertPage::startLabel(int selectedCount)
{
    return selectedCount > 0 ? tr("%n개 변환", nullptr, selectedCount) : tr("변환 시작");
}

// `_saveLayout` is active only while a move is waiting on the debounce, so the last drag is
// written here instead of being lost.
ConvertPage::~ConvertPage()
{
    // A drag just before leaving is not lost.
    if (_saveLayout->isActive())
        saveLayout();
}

// `value(0)` yields 0 when the splitter reports no sizes, and saveLayout refuses to store 0.
int ConvertPage::filePanelWidth() const
{
    return _splitter->sizes().value(0);
}

// Unlike a drag, this stores at once without waiting for the timer.
void ConvertPage::setFilePanelWidth(int width)
{
    placeFilePanelEdge(width);
    saveLayout();
}

// The right side gets what remains after the width and the handle. On a 1000-pixel splitter with a
// 1-pixel handle and width 360, the right side gets 639. `qMax` keeps the right share at zero or
// more when the width exceeds the splitter.
void ConvertPage::placeFilePanelEdge(int width)
{
    _splitter->setSizes({width, qMax(0, _splitter->width() - width - _splitter->handleWidth())});
}

void ConvertPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show places the edge, so later shows keep whatever the user dragged.
    if (_edgePlaced)
        return;
    _edgePlaced = true;
    // Once the splitter has its real width: sizes given before are only shares of it.
    QTimer::singleShot(0, this, [this] {
        placeFilePanelEdge(qMax(kFilePanelMinimumWidth,
                                _layout.size(QString::fromLatin1(kFilePanelWidthKey)).value_or(kFilePanelWidth)));
    });
}

void ConvertPage::saveLayout()
{
    // Stopping the timer drops any pending debounced save, since this call already writes the
    // current width.
    _saveLayout->stop();
    const int width = filePanelWidth();
    // A zero width means the splitter has no sizes yet; it is not stored, so it cannot replace a
    // good saved value.
    if (width > 0)
        _layout.setSize(QString::fromLatin1(kFilePanelWidthKey), width);
}

QString ConvertPage::outputLocationText() const
{
    return _outputLocation->text();
}

QString ConvertPage::errorText() const
{
    return _error->isHidden() ? QString() : _error->text();
}

// Any index other than progressPanel falls back to settings; for example, 5 becomes 0.
void ConvertPage::setRightPanelIndex(int index)
{
    _rightPanelIndex = index == progressPanel ? progressPanel : settingsPanel;
    _rightPanels->setCurrentIndex(_rightPanelIndex);
    refreshToolBar();
}

void ConvertPage::refreshToolBar()
{
    // The start button is the only one checked; while it is null, nothing in the tool bar is
    // updated.
    if (!_toolStart)
        return;
    const int selected = _files.selectedCount();
    // Stop and start swap places while a conversion runs, and start and queue need at least one
    // selected file.
    const bool converting = _convert.isConverting();
    _toolSettings->setActive(_rightPanelIndex == settingsPanel);
    _toolProgress->setActive(_rightPanelIndex == progressPanel);
    _toolQueue->setEnabled(selected > 0);
    MainToolBar::setButtonShown(_toolStop, converting);
    MainToolBar::setButtonShown(_toolStart, !converting);
    _toolStart->setText(startLabel(selected));
    _toolStart->setToolTip(ScreenParts::withPrimaryShortcut(startLabel(selected)));
    _toolStart->setEnabled(selected > 0);
    _toolStart->setPrimary(selected > 0);
}

void ConvertPage::refreshSettings()
{
    const ConvertSettings &settings = _convert.settings();
    const std::optional<ConvertPreset> &preset = _convert.selectedPreset();
    // With no preset selected, the empty QVariant leaves no chip highlighted.
    _presets->setCurrentValue(preset ? QVariant(int(*preset)) : QVariant());
    _format->setContainer(settings.outputFormat);
    // An output with no video settings holds sound only. The video panel is swapped for the note,
    // and stream copy is no longer offered for audio.
    const bool audioOnly = !settings.videoSettings;
    _video->setVisible(!audioOnly);
    _videoAudioOnly->setVisible(audioOnly);
    _videoAudioOnly->setText(tr("%1 파일에는 소리만 저장됩니다. 비디오를 넣으려면 출력 포맷에서 MP4, MKV, WebM, MOV 중 "
                                "하나를 고르세요.")
                                 .arg(displayName(settings.outputFormat)));
    _audio->setCopyOffered(!audioOnly);
    // Only what changed is given again: the panels rebuild their controls (an open drop-down would
    // close) and the state holder notifies on every progress event.
    // The preferred family, only once a test encode has proven it here.
    const QList<HardwareAccel> families = _settings.offeredHardwareFamilies();
    if (!_panelsShown || families != _video->hardwareFamilies())
        _video->setHardwareFamilies(families);
    // While the output holds sound only, the hidden video panel keeps the standard settings, so
    // switching back to a video container starts from them.
    const VideoSettings video = settings.videoSettings.value_or(VideoSettings::standard());
    if (!_panelsShown || !(video == _video->settings()))
        _video->setSettings(video);
    if (!_panelsShown || !(settings.audioSettings == _audio->settings()))
        _audio->setSettings(settings.audioSettings);
    // The first call passes every value to the panels unconditionally; later calls compare first.
    _panelsShown = true;
    refreshOutputLocation();
}

void ConvertPage::refreshOutputLocation()
{
    const std::optional<QString> directory = _convert.outputDirectory();
    // No output directory means the outputs go beside their sources, which is shown as text
    // instead of a path.
    _outputLocation->setText(directory ? *directory : tr("원본 파일과 같은 위치"));
    // The reset button appears only when the user chose a folder, not when the directory comes
    // from elsewhere.
    _resetOutput->setVisible(_convert.chosenOutputDirectory().has_value());
}

void ConvertPage::refreshProgress()
{
    const bool hasTasks = !_convert.tasks().isEmpty();
    // Page 1 is the task content and page 0 the empty state.
    _progressBody->setCurrentIndex(hasTasks ? 1 : 0);
    const bool finished = _convert.allFinished();
    // The heading tells how the batch went: "변환 완료" only when everything completed.
    const ConvertProvider::Outcomes outcomes = _convert.outcomes();
    // For example, with 5 completed, 1 failed and 0 cancelled after the batch ends, the title
    // reads "완료 5 · 실패 1 · 취소 0".
    if (!finished)
        _progressTitle->setText(tr("변환 진행 중"));
    else if (outcomes.failed == 0 && outcomes.cancelled == 0)
        _progressTitle->setText(tr("변환 완료"));
    else
        _progressTitle->setText(tr("완료 %1 · 실패 %2 · 취소 %3")
                                    .arg(outcomes.completed)
                                    .arg(outcomes.failed)
                                    .arg(outcomes.cancelled));
    // New conversion is offered only once every task has finished.
    _newConversion->setVisible(finished);
}

void ConvertPage::startConversion()
{
    // Nothing happens without a selection, and no error is shown for that case.
    const QStringList paths = _files.selectedFilePaths();
    say(QStringLiteral("Selected paths: ") + paths.join(QStringLiteral(", ")));
    if (paths.isEmpty()) {
        say(QStringLiteral("No files selected"));
        return;
    }
    // A previous error is cleared first, so the banner only reflects this attempt.
    _error->hide();
    // Said as it is, before any task is made: the folder is the trouble, not the files.
    if (const std::optional<QString> refusal = _convert.outputFolderRefusal(paths)) {
        showError(*refusal);
        return;
    }
    say(QStringLiteral("Adding tasks..."));
    // This watcher covers adding the tasks. A failure shows the reason in the banner, and either
    // outcome deletes the watcher.
    auto *adding = new TaskWatcher(this);
    connect(adding, &TaskWatcher::failed, this, [this, adding](const QString &reason) {
        say(QStringLiteral("Error adding tasks: ") + reason);
        showError(tr("변환 작업을 만들지 못했습니다: %1").arg(reason));
        adding->deleteLater();
    });
    connect(adding, &TaskWatcher::succeeded, adding, &QObject::deleteLater);
    // Once the tasks exist, the page switches to progress and starts all pending tasks. The second
    // watcher only logs the outcome; errors during the run appear per task, not in the banner.
    adding->watch<QList<std::shared_ptr<ConvertTask>>>(_convert.addTasks(paths), [this](const auto &) {
        say(QStringLiteral("Tasks added: %1").arg(_convert.tasks().size()));
        setRightPanelIndex(progressPanel);
        say(QStringLiteral("Starting conversion..."));
        auto *running = new TaskWatcher(this);
        connect(running, &TaskWatcher::succeeded, running, [running] {
            say(QStringLiteral("Conversion finished"));
            running->deleteLater();
        });
        connect(running, &TaskWatcher::failed, running, [running](const QString &reason) {
            say(QStringLiteral("Error during conversion: ") + reason);
            running->deleteLater();
        });
        running->watch(_convert.startAllPendingTasks());
    });
}

void ConvertPage::addFiles()
{
    // Opening the file dialog goes through the drop zone, so chosen files take the same path as
    // dropped ones.
    _fileList->dropZone()->browseFiles();
}

// Runs the same selection and folder checks as startConversion, but hands the tasks to the queue
// and stays on the current panel.
void ConvertPage::addToQueue()
{
    const QStringList paths = _files.selectedFilePaths();
    if (paths.isEmpty())
        return;
    _error->hide();
    if (const std::optional<QString> refusal = _convert.outputFolderRefusal(paths)) {
        showError(*refusal);
        return;
    }
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::failed, this, [this, watcher](const QString &reason) {
        showError(tr("큐에 추가하지 못했습니다: %1").arg(reason));
        watcher->deleteLater();
    });
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    // The queue's screen and the sidebar's activity line show what was queued.
    watcher->watch<int>(_convert.enqueueFiles(paths), {});
}

void ConvertPage::chooseOutputDirectory()
{
    // Without a native dialog, no folder can be chosen, and the banner explains why.
    if (!_dialog) {
        showError(tr("폴더 선택 창을 열 수 없습니다"));
        return;
    }
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::failed, this, [this, watcher](const QString &reason) {
        showError(tr("폴더 선택 창을 열 수 없습니다: %1").arg(reason));
        watcher->deleteLater();
    });
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    watcher->watch<std::optional<QString>>(_dialog->pickDirectory(), [this](const std::optional<QString> &directory) {
        // A cancelled dialog returns nothing and leaves the folder and any shown error as they
        // are.
        if (!directory)
            return;
        _error->hide();
        // The provider returns a refusal text when it does not accept the folder, and that text is
        // shown as is.
        if (const std::optional<QString> refusal = _convert.setChosenOutputDirectory(*directory))
            showError(*refusal);
    });
}

void ConvertPage::onTaskAction(const QString &taskId, TaskRowItem::Action action)
{
    const std::shared_ptr<ConvertTask> task = _convert.task(taskId);
    // A task ID that no longer resolves is ignored.
    if (!task)
        return;
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    connect(watcher, &TaskWatcher::failed, this, [this, watcher](const QString &reason) {
        showError(reason);
        watcher->deleteLater();
    });
    // Cancel and retry are asynchronous, so they return and leave the watcher alive until it
    // deletes itself. The other actions finish at once, and the unused watcher is deleted below.
    switch (action) {
    case TaskRowItem::Action::cancel: watcher->watch(_convert.cancelTask(task)); return;
    case TaskRowItem::Action::retry: watcher->watch(_convert.retryTask(task)); return;
    case TaskRowItem::Action::remove: _convert.removeTask(task); break;
    case TaskRowItem::Action::showInFolder: DesktopLinks::showInFolder(task->outputPath()); break;
    case TaskRowItem::Action::open: DesktopLinks::open(task->outputPath()); break;
    default: break;
    }
    watcher->deleteLater();
}

void ConvertPage::showError(const QString &text)
{
    _error->setText(text);
    _error->show();
}

void ConvertPage::changeEvent(QEvent *event)
{
    // Palette and style changes alter the text colour, so the tinted icon is redrawn.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        tintIcons();
}

void ConvertPage::tintIcons()
{
    // Only the add-files button's icon is tinted, using the text colour of the current palette.
    _addFiles->setIcon(Icons::icon(QStringLiteral("add"), ThemeColors::forPalette(palette()).text));
}
