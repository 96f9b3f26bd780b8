/*
 * Builds the download screen as two columns: a scrolling left column for the address, output
 * folder, fetch state and format options, and a fixed-width right panel listing download tasks
 * through DownloadTaskListModel and DownloadTaskDelegate. User actions only call the
 * DownloadProvider. Widget state is restated in one place, refresh(), which runs on the provider's
 * changed signal, on list row insertions and removals, and after the options toggle. Asynchronous
 * provider and dialog calls are followed by TaskWatcher objects that delete themselves when they
 * succeed or fail. Failures are printed and, for the folder chooser and the list actions, shown in
 * one of two notice labels until the next attempt there clears them.
 */
#include "pages/download/DownloadPage.h"

#include "core/Diagnostics.h"
#include "core/TaskWatcher.h"
#include "core/platform/NativeFileDialog.h"
#include "pages/download/DownloadFormatSelector.h"
#include "pages/download/DownloadInfoCard.h"
#include "pages/download/DownloadTaskDelegate.h"
#include "providers/DownloadProvider.h"
#include "providers/DownloadTaskListModel.h"
#include "services/DownloadService.h"
#include "widgets/common/Card.h"
#include "widgets/common/DesktopLinks.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/EmptyState.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/Icons.h"
#include "widgets/common/LargeButton.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/RowKeys.h"
#include "widgets/common/ScreenParts.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ToolBarButton.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Fixed width of the right-hand task panel; the left column takes whatever width remains, since it
// is added with stretch 1.
constexpr int kRightPanelWidth = 320;

// Adds a checkbox to `layout` with a small, word-wrapped explanation below it, indented 26 px from
// the left. Only the checkbox is returned, since refresh() never changes the explanation.
QCheckBox *optionRow(const QString &title, const QString &explanation, QVBoxLayout *layout, QWidget *parent)
{
    auto *box = new QCheckBox(title, parent);
    layout->addWidget(box);
    auto *detail = new PlainLabel(explanation, parent);
    detail->setProperty("role", QStringLiteral("small"));
    detail->setWordWrap(true);
    detail->setContentsMargins(26, 0, 0, 0);
    layout->addWidget(detail);
    return box;
}
} // namespace

// Both columns are built before anything is connected, because refresh() dereferences every widget
// pointer the builders assign. The closing refresh() then fills them from the provider's current
// state; _cancelAll is still null at that point because toolBarButtons() has not run.
DownloadPage::DownloadPage(DownloadProvider &provider, NativeFileDialog *dialog, QWidget *parent)
    : QWidget(parent), _provider(provider), _dialog(dialog)
{
    setObjectName(QStringLiteral("downloadScreen"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_buildLeft(), 1);
    layout->addWidget(ScreenParts::divider(true, this));
    layout->addWidget(_buildRight());
    // refresh() sets every visible value from the provider each time, so it can run any number of
    // times and only restates the same values.
    connect(&_provider, &DownloadProvider::changed, this, &DownloadPage::refresh);
    refresh();
}

QWidget *DownloadPage::_buildLeft()
{
    // Created without a parent and handed to ScreenParts::scrolled at the end of this method.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(ThemeMetrics::spacingXl, ThemeMetrics::spacingL, ThemeMetrics::spacingXl,
                               ThemeMetrics::spacingXl);
    layout->setSpacing(ThemeMetrics::spacingM);

    auto *intro = new PlainLabel(tr("YouTube, Twitter 등 다양한 사이트에서 비디오를 다운로드합니다"), content);
    intro->setProperty("role", QStringLiteral("muted"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    layout->addWidget(new SectionHeader(tr("URL"), QStringLiteral("link"), content));
    _url = new QLineEdit(content);
    _url->setObjectName(QStringLiteral("downloadUrl"));
    _url->setAccessibleName(tr("URL"));
    _url->setPlaceholderText(QStringLiteral("https://www.example.com/watch?v=..."));
    _url->setClearButtonEnabled(true);
    // The address lives in the holder, so a screen made again (a language switch) shows it still.
    _url->setText(_provider.url());
    layout->addWidget(_url);

    layout->addSpacing(ThemeMetrics::spacingXs);
    layout->addWidget(new SectionHeader(tr("출력 폴더"), QStringLiteral("folder"), content));
    auto *folderBox = new Card(content);
    auto *folderRow = new QHBoxLayout;
    folderRow->setSpacing(ThemeMetrics::spacingS);
    folderRow->addWidget(new IconLabel(QStringLiteral("folder_open"), 16, ThemeColors::Role::muted, folderBox));
    // Starts empty; refresh() writes either the chosen folder or a muted prompt into it.
    _folder = new ElidedLabel(QString(), folderBox);
    _folder->setObjectName(QStringLiteral("downloadFolder"));
    folderRow->addWidget(_folder, 1);
    auto *choose = new QPushButton(tr("선택"), folderBox);
    choose->setObjectName(QStringLiteral("downloadChooseFolder"));
    folderRow->addWidget(choose);
    folderBox->contentLayout()->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingS, ThemeMetrics::spacingS,
                                                   ThemeMetrics::spacingS);
    folderBox->contentLayout()->addLayout(folderRow);
    layout->addWidget(folderBox);
    _folderNotice = new PlainLabel(content);
    _folderNotice->setObjectName(QStringLiteral("downloadFolderNotice"));
    _folderNotice->setProperty("role", QStringLiteral("error"));
    _folderNotice->setWordWrap(true);
    // Hidden until _say gives it non-empty text.
    _folderNotice->hide();
    layout->addWidget(_folderNotice);

    layout->addSpacing(ThemeMetrics::spacingS);
    // The loading row, the error card and the details block are all added here, but refresh()
    // shows at most one of them, in the priority loading, then error, then details.
    _loading = new QWidget(content);
    _loading->setObjectName(QStringLiteral("downloadLoading"));
    auto *loadingRow = new QHBoxLayout(_loading);
    loadingRow->setContentsMargins(0, ThemeMetrics::spacingL, 0, ThemeMetrics::spacingL);
    loadingRow->addStretch();
    loadingRow->addWidget(new Spinner(20, _loading));
    auto *loadingText = new PlainLabel(tr("비디오 정보를 가져오는 중..."), _loading);
    loadingText->setProperty("role", QStringLiteral("muted"));
    loadingRow->addWidget(loadingText);
    loadingRow->addStretch();
    layout->addWidget(_loading);

    _error = new Card(content);
    _error->setObjectName(QStringLiteral("downloadError"));
    auto *errorRow = new QHBoxLayout;
    errorRow->setSpacing(ThemeMetrics::spacingS);
    errorRow->addWidget(new IconLabel(QStringLiteral("error"), 20, ThemeColors::Role::error, _error), 0, Qt::AlignTop);
    _errorText = new PlainLabel(_error);
    _errorText->setObjectName(QStringLiteral("downloadErrorText"));
    _errorText->setWordWrap(true);
    // Selectable so the user can copy the fetch error.
    _errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorRow->addWidget(_errorText, 1);
    _error->contentLayout()->addLayout(errorRow);
    layout->addWidget(_error);

    _details = new QWidget(content);
    auto *details = new QVBoxLayout(_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(ThemeMetrics::spacingM);
    _info = new DownloadInfoCard(_details);
    details->addWidget(_info);
    details->addWidget(_buildOptions(_details));
    layout->addWidget(_details);
    layout->addStretch();

    // Only a real difference reaches the provider. Writing the provider's own value back into the
    // field, as setText above does, does not set it a second time.
    connect(_url, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text != _provider.url())
            _provider.setUrl(text);
    });
    // The holder turns a failed fetch into its error message; anything else is only printed.
    connect(_url, &QLineEdit::returnPressed, this,
            [this] { _watcher("DownloadPage.fetch", nullptr, QString())->watch(_provider.fetchVideoInfo()); });
    connect(choose, &QPushButton::clicked, this, &DownloadPage::chooseOutputDirectory);

    auto *scroll = ScreenParts::scrolled(content, this);
    scroll->setObjectName(QStringLiteral("downloadLeftPanel"));
    scroll->setAccessibleName(tr("다운로드 설정"));
    return scroll;
}

// Everything built here is parented to _details, so the selector, the extra options and both
// download buttons are hidden together until video information is shown.
QWidget *DownloadPage::_buildOptions(QWidget *parent)
{
    auto *options = new QWidget(parent);
    auto *layout = new QVBoxLayout(options);
    layout->setContentsMargins(0, ThemeMetrics::spacingS, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addWidget(new SectionHeader(tr("다운로드 옵션"), QStringLiteral("tune"), options));
    _selector = new DownloadFormatSelector(options);
    layout->addWidget(_selector);

    _moreToggle = new QPushButton(tr("추가 옵션"), options);
    _moreToggle->setObjectName(QStringLiteral("downloadMoreOptions"));
    _moreToggle->setProperty("flat", true);
    layout->addWidget(_moreToggle, 0, Qt::AlignLeft);
    // Shown or hidden only by refresh(), following _showAdditionalOptions.
    _more = new Card(options);
    _more->setObjectName(QStringLiteral("downloadAdditionalOptions"));
    // The tight spacing of 2 keeps each checkbox close to its explanation, while the explicit
    // spacingS below separates the two options.
    _more->contentLayout()->setSpacing(2);
    _subtitles = optionRow(tr("자막 다운로드"), tr("사용 가능한 자막을 함께 다운로드"), _more->contentLayout(), _more);
    _subtitles->setObjectName(QStringLiteral("downloadSubtitles"));
    _more->contentLayout()->addSpacing(ThemeMetrics::spacingS);
    _thumbnail = optionRow(tr("썸네일 내장"), tr("파일에 썸네일을 포함"), _more->contentLayout(), _more);
    _thumbnail->setObjectName(QStringLiteral("downloadEmbedThumbnail"));
    layout->addWidget(_more);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(ThemeMetrics::spacingM);
    _download = new LargeButton(QStringLiteral("file_download"), tr("다운로드"), true, options);
    _download->setObjectName(QStringLiteral("downloadStart"));
    _audio = new LargeButton(QStringLiteral("music_note"), tr("오디오만"), false, options);
    _audio->setObjectName(QStringLiteral("downloadAudioOnly"));
    _download->setToolTip(ScreenParts::withPrimaryShortcut(_download->text()));
    // The main download button gets the page's primary shortcut, and its tooltip is built from the
    // same text.
    ScreenParts::primaryShortcut(this, _download);
    buttons->addWidget(_download, 1);
    buttons->addWidget(_audio);
    layout->addSpacing(ThemeMetrics::spacingXs);
    layout->addLayout(buttons);

    // The selector only writes to the provider. The selection comes back through changed, then
    // refresh(), then setSelectedFormatId, so the provider stays the one source of the selected
    // format.
    connect(_selector, &DownloadFormatSelector::formatSelected, this,
            [this](const DownloadFormat &format) { _provider.selectFormat(format.formatId); });
    connect(_selector, &DownloadFormatSelector::formatCleared, this, [this] { _provider.selectFormat(std::nullopt); });
    connect(_selector, &DownloadFormatSelector::qualitySelected, this,
            [this](DownloadQuality quality) { _provider.setQuality(quality); });
    // The expanded state is kept on the page, not in the provider, so no changed signal follows.
    // refresh() is called directly, and a newly built page starts collapsed.
    connect(_moreToggle, &QPushButton::clicked, this, [this] {
        _showAdditionalOptions = !_showAdditionalOptions;
        refresh();
    });
    // clicked, unlike toggled, fires only on user interaction, so refresh() calling setChecked
    // from the provider's options does not echo back into the provider.
    connect(_subtitles, &QCheckBox::clicked, this, [this](bool on) { _provider.setDownloadSubtitles(on); });
    connect(_thumbnail, &QCheckBox::clicked, this, [this](bool on) { _provider.setEmbedThumbnail(on); });
    // The watcher follows the started task until it ends and then deletes itself. The returned
    // task is discarded, and a failure is neither printed nor shown here.
    connect(_download, &QPushButton::clicked, this, [this] {
        auto *watcher = new TaskWatcher(this);
        connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
        connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
        watcher->watch<std::shared_ptr<DownloadTask>>(_provider.startDownload(), {});
    });
    connect(_audio, &QPushButton::clicked, this, [this] {
        auto *watcher = new TaskWatcher(this);
        connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
        connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
        watcher->watch<std::shared_ptr<DownloadTask>>(_provider.startAudioDownload(), {});
    });
    return options;
}

QWidget *DownloadPage::_buildRight()
{
    // Parented directly to the page with a fixed width; unlike the left column it does not scroll,
    // and only the list inside it does.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("downloadRightPanel"));
    panel->setProperty("surface", QStringLiteral("surface"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setFixedWidth(kRightPanelWidth);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(panel);
    // Fixed header height; the title and the clear-completed button share the row.
    header->setFixedHeight(48);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(ThemeMetrics::spacingL, 0, ThemeMetrics::spacingS, 0);
    auto *title = new PlainLabel(tr("다운로드 목록"), header);
    title->setProperty("role", QStringLiteral("section"));
    headerRow->addWidget(title);
    headerRow->addStretch();
    // Visible only while the provider has completed tasks; refresh() decides.
    _clearCompleted = new QPushButton(tr("완료 항목 삭제"), header);
    _clearCompleted->setObjectName(QStringLiteral("downloadClearCompleted"));
    _clearCompleted->setProperty("flat", true);
    headerRow->addWidget(_clearCompleted);
    layout->addWidget(header);
    layout->addWidget(ScreenParts::divider(false, panel));

    // The insertion order sets the pages: index 0 is the empty state and index 1 is the list.
    // refresh() picks one by the model's row count.
    _listViews = new QStackedWidget(panel);
    auto *empty = new EmptyState(QStringLiteral("file_download"), tr("다운로드 목록이 비어 있습니다"), QString(), _listViews);
    empty->setObjectName(QStringLiteral("downloadListEmpty"));
    _listViews->addWidget(empty);
    _list = new QListView(_listViews);
    _list->setObjectName(QStringLiteral("downloadTaskList"));
    _list->setAccessibleName(tr("다운로드 목록"));
    _list->setFrameShape(QFrame::NoFrame);
    // With mouse tracking on, the view passes plain mouse moves to the delegate's editorEvent,
    // which sets the pointing cursor over clickable parts.
    _list->setMouseTracking(true);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The model reads tasks from the provider's download service; parenting it to the page ties
    // its lifetime to the page.
    _model = new DownloadTaskListModel(&_provider.downloadService(), this);
    // The delegate's parent must be _list. sizeHint takes the viewport width, and editorEvent sets
    // the cursor, through qobject_cast of parent().
    _delegate = new DownloadTaskDelegate(_list);
    _list->setModel(_model);
    _list->setItemDelegate(_delegate);
    _listViews->addWidget(_list);
    layout->addWidget(_listViews, 1);
    // Why a download was not opened or cancelled; it may name a file type, so never markup.
    _listNotice = new PlainLabel(panel);
    _listNotice->setObjectName(QStringLiteral("downloadListNotice"));
    _listNotice->setProperty("role", QStringLiteral("error"));
    _listNotice->setWordWrap(true);
    _listNotice->setContentsMargins(12, 8, 12, 8);
    _listNotice->hide();
    layout->addWidget(_listNotice);

    // A row grows when its task starts or fails: lay the rows out again once per turn.
    auto *relayout = new QTimer(this);
    relayout->setSingleShot(true);
    relayout->setInterval(0);
    connect(relayout, &QTimer::timeout, _list, &QListView::doItemsLayout);
    // Many dataChanged signals in one event-loop pass only restart the zero-interval timer. For
    // example, ten progress updates in a row cause one doItemsLayout, which asks sizeHint for
    // every row again.
    connect(_model, &QAbstractItemModel::dataChanged, relayout, qOverload<>(&QTimer::start));
    // Row count changes can flip between the empty state and the list, so they restate the page.
    connect(_model, &QAbstractItemModel::rowsInserted, this, &DownloadPage::refresh);
    connect(_model, &QAbstractItemModel::rowsRemoved, this, &DownloadPage::refresh);
    connect(_clearCompleted, &QPushButton::clicked, this, [this] { _provider.clearCompletedTasks(); });
    // Mouse clicks from the delegate and key actions from RowKeys below both end in cancelTask or
    // openTask.
    connect(_delegate, &DownloadTaskDelegate::cancelRequested, this, &DownloadPage::cancelTask);
    connect(_delegate, &DownloadTaskDelegate::openRequested, this, &DownloadPage::openTask);
    // The keyboard's way to the rows' cross and open mark.
    using Part = DownloadTaskDelegate::Part;
    // The actions listed for a row come from the same actionOf the delegate paints with, so the
    // keyboard offers exactly the mark the row shows, or nothing.
    auto *keys = new RowKeys(_list, [](const QModelIndex &index) {
        switch (DownloadTaskDelegate::actionOf(index)) {
        case Part::cancel: return QList<RowKeys::Action>{{int(Part::cancel), tr("취소")}};
        case Part::open: return QList<RowKeys::Action>{{int(Part::open), tr("열기")}};
        case Part::none: break;
        }
        return QList<RowKeys::Action>();
    });
    // Cancel is registered as the row's delete action and open as its enter action.
    keys->setDeleteActions({int(Part::cancel)});
    keys->setEnterActions({int(Part::open)});
    connect(keys, &RowKeys::triggered, this, [this](const QModelIndex &index, int action) {
        const QString id = index.data(TaskListModel::IdRole).toString();
        // The action list offers only cancel or open, so anything that is not cancel is treated as
        // open.
        if (action == int(Part::cancel))
            cancelTask(id);
        else
            openTask(id);
    });
    return panel;
}

QList<QWidget *> DownloadPage::toolBarButtons()
{
    // Created without a parent; the window's tool bar takes them over.
    auto *paste = new ToolBarButton(QStringLiteral("content_paste"), tr("URL 붙여넣기"));
    paste->setObjectName(QStringLiteral("downloadPasteUrl"));
    // Kept so refresh() can show it only while the provider is downloading. The refresh() below is
    // needed because the constructor's refresh ran while _cancelAll was still null.
    _cancelAll = new ToolBarButton(QStringLiteral("cancel"), tr("모두 취소"));
    _cancelAll->setObjectName(QStringLiteral("downloadCancelAll"));
    connect(paste, &ToolBarButton::clicked, this, &DownloadPage::pasteUrl);
    connect(_cancelAll, &ToolBarButton::clicked, this, &DownloadPage::cancelAllTasks);
    refresh();
    return {paste, nullptr, _cancelAll};
}

// `where` is captured as a bare pointer, so it must outlive the watcher; every caller passes a
// string literal. The watcher and any notice are both children of the page.
TaskWatcher *DownloadPage::_watcher(const char *where, QLabel *notice, const QString &failure)
{
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    // On failure the reason is printed under `where`. With a notice, it replaces %1: a template
    // "X: %1" with reason "disk full" shows "X: disk full". The fetch passes no notice, so its
    // failures are only printed.
    connect(watcher, &TaskWatcher::failed, watcher, [watcher, where, notice, failure](const QString &reason) {
        Diagnostics::print(where, reason);
        if (notice)
            _say(notice, failure.arg(reason));
        watcher->deleteLater();
    });
    return watcher;
}

// An empty text both clears and hides the label, which is how every attempt removes the previous
// notice.
void DownloadPage::_say(QLabel *notice, const QString &text)
{
    notice->setText(text);
    notice->setVisible(!text.isEmpty());
}

void DownloadPage::refresh()
{
    // The folder is read once and used for both the label and the enabled state of the download
    // buttons.
    const QString &folder = _provider.outputDirectory();
    const QString folderRole = folder.isEmpty() ? QStringLiteral("muted") : QString();
    _folder->setText(folder.isEmpty() ? tr("다운로드 위치 선택") : folder);
    // A style sheet does not react to a changed dynamic property until the widget is unpolished
    // and polished again. The comparison avoids repolishing on every refresh when the role stays
    // the same.
    if (_folder->property("role").toString() != folderRole) {
        _folder->setProperty("role", folderRole);
        _folder->style()->unpolish(_folder);
        _folder->style()->polish(_folder);
        _folder->update();
    }

    // The checks give a priority. While loading, both the error and the details are hidden; an
    // error hides the details even when earlier video information is still held. For example, a
    // failed second fetch shows only the error card.
    const bool loading = _provider.isLoading();
    const bool hasError = !loading && _provider.errorMessage();
    const bool hasInfo = !loading && !hasError && _provider.videoInfo();
    _loading->setVisible(loading);
    _error->setVisible(hasError);
    if (hasError)
        _errorText->setText(*_provider.errorMessage());
    _details->setVisible(hasInfo);
    // The card and the selector are reset only when the provider's information differs from what
    // was last shown, so repeated refreshes do not rebuild the format list. When the information
    // goes away, they keep their old content but stay hidden with _details.
    if (_provider.videoInfo() != _shownInfo) {
        _shownInfo = _provider.videoInfo();
        if (_shownInfo) {
            _info->setVideoInfo(*_shownInfo);
            _selector->setVideoInfo(*_shownInfo);
        }
    }
    // Comes after setVideoInfo, so the provider's selection is applied to the formats currently
    // shown.
    _selector->setSelectedFormatId(_provider.selectedFormatId());

    const ThemeColors &colors = ThemeColors::forPalette(palette());
    // The toggle's arrow points down when the options are open and right when closed, tinted with
    // the current palette's accent.
    _moreToggle->setIcon(Icons::icon(_showAdditionalOptions ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"),
                                     colors.accent));
    _more->setVisible(_showAdditionalOptions);
    _subtitles->setChecked(_provider.options().downloadSubtitles);
    _thumbnail->setChecked(_provider.options().embedThumbnail);
    // Only a chosen folder is checked here. Both buttons sit inside _details, so they are visible
    // only when video information is shown.
    const bool hasFolder = !folder.isEmpty();
    _download->setEnabled(hasFolder);
    _audio->setEnabled(hasFolder);

    _clearCompleted->setVisible(!_provider.completedTasks().isEmpty());
    // Zero rows shows the empty state at page 0; any row shows the list.
    _listViews->setCurrentIndex(_model->rowCount() == 0 ? 0 : 1);
    // Null until toolBarButtons() has run.
    if (_cancelAll)
        _cancelAll->setVisible(_provider.isDownloading());
}

void DownloadPage::pasteUrl()
{
    // An empty clipboard leaves the field and the provider untouched.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // setText emits textChanged, whose handler already forwards a differing text to the provider,
    // so the setUrl below passes the same value again.
    _url->setText(text);
    _provider.setUrl(text);
}

void DownloadPage::chooseOutputDirectory()
{
    // Without a dialog, the notice is shown at once and no watcher is made.
    if (!_dialog) {
        _say(_folderNotice, tr("폴더 선택 창을 열 수 없습니다"));
        return;
    }
    // Clears the previous attempt's notice before the dialog opens.
    _say(_folderNotice, QString());
    _watcher("DownloadPage.chooseOutputDirectory", _folderNotice, tr("폴더를 선택하지 못했습니다: %1"))
        ->watch<std::optional<QString>>(_dialog->pickDirectory(), [this](const std::optional<QString> &path) {
            if (path)
                _provider.setOutputDirectory(*path);
        });
}

void DownloadPage::openTask(const QString &taskId)
{
    // Only a file the probe finds media in goes to the desktop: the program it would start is
    // chosen by the file's type, which the site chose.
    auto *watcher = new TaskWatcher(this);
    // This watcher is built by hand instead of with _watcher, because the reason is shown as it
    // is, with no %1 template.
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    connect(watcher, &TaskWatcher::failed, watcher, [this, watcher](const QString &reason) {
        Diagnostics::print("DownloadPage.openTask", QStringLiteral("파일 열기 실패: ") + reason);
        // The reason is a whole sentence of its own ("미디어 파일이 아니어서 열지 않았습니다").
        _say(_listNotice, reason);
        watcher->deleteLater();
    });
    // On success the notice is cleared first. A desktop launch that then fails is only printed and
    // leaves the notice empty.
    watcher->watch<QString>(_provider.downloadService().openableFile(taskId), [this](const QString &path) {
        _say(_listNotice, QString());
        if (!DesktopLinks::open(path))
            Diagnostics::print("DownloadPage.openTask", QStringLiteral("파일 열기 실패: ") + path);
    });
}

void DownloadPage::cancelTask(const QString &taskId)
{
    // Clears the notice before each attempt, so an old failure does not linger beside a new one.
    _say(_listNotice, QString());
    // Kept in a local so the result handler can reuse the same template that _watcher shows for
    // thrown failures.
    const QString failure = tr("다운로드를 취소하지 못했습니다: %1");
    _watcher("DownloadPage.cancel", _listNotice, failure)
        ->watch<bool>(_provider.cancelTask(taskId), [this, taskId, failure](bool stopped) {
            if (stopped)
                return;
            // The row still showed its cross, but the tool had ended (its outcome is on its way)
            // or the download had left the list.
            const bool listed = _provider.downloadService().task(taskId) != nullptr;
            _say(_listNotice, failure.arg(listed ? tr("이미 끝난 다운로드입니다") : tr("목록에 없는 다운로드입니다")));
        });
}

void DownloadPage::cancelAllTasks()
{
    // Cancelling everything has no result handler; only a failure produces output, printed and
    // shown under the list.
    _say(_listNotice, QString());
    _watcher("DownloadPage.cancelAll", _listNotice, tr("다운로드를 모두 취소하지 못했습니다: %1"))
        ->watch(_provider.cancelAllTasks());
}
