/*
 * Builds the merge panel and keeps it in step with the provider's merge list. A stack shows the
 * drop zone while the list is empty, and otherwise the draggable list with its add button. The
 * drop zone, the add button and each row's remove button all hand their changes to the provider,
 * and a drag inside the list is passed on as a reorder. refresh reads the provider again: it
 * rebuilds the rows only when something they show has changed, then sets the re-encode notice, the
 * count note and the run button.
 */
#include "pages/edit/EditMergePanel.h"

#include "pages/edit/EditNote.h"
#include "providers/EditProvider.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/FileDropZone.h"
#include "widgets/common/IconButton.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/LargeButton.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/PlainToolTip.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/ThemeMetrics.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Height of every list row, given to each item as its size hint so the row widget (file name over
// its place line) fits.
constexpr int kRowHeight = 52;
}

EditMergePanel::EditMergePanel(EditProvider &provider, NativeFileDialog *dialog, QWidget *parent)
    : QWidget(parent), _provider(provider)
{
    setObjectName(QStringLiteral("editMergePanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingM);

    layout->addWidget(new SectionHeader(tr("파일 병합"), QStringLiteral("link"), this));
    auto *intro = new PlainLabel(tr("여러 파일을 순서대로 하나로 합칩니다."), this);
    intro->setProperty("role", QStringLiteral("muted"));
    layout->addWidget(intro);

    _views = new QStackedWidget(this);
    // Page 0 of the stack; refresh picks it whenever the provider lists no files.
    _dropZone = new FileDropZone(dialog, _views);
    _dropZone->setObjectName(QStringLiteral("mergeDropZone"));
    _dropZone->setMinimumHeight(200);
    _views->addWidget(_dropZone);

    auto *listBox = new QWidget(_views);
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(ThemeMetrics::spacingS);
    _list = new QListWidget(listBox);
    _list->setObjectName(QStringLiteral("mergeList"));
    // InternalMove lets rows be dragged only within this list; the model then reports each move
    // through rowsMoved, which is forwarded to the provider.
    _list->setDragDropMode(QAbstractItemView::InternalMove);
    _list->setDefaultDropAction(Qt::MoveAction);
    _list->setSelectionMode(QAbstractItemView::SingleSelection);
    _list->setSpacing(2);
    listLayout->addWidget(_list, 1);
    _add = new QPushButton(tr("파일 추가"), listBox);
    _add->setObjectName(QStringLiteral("mergeAdd"));
    listLayout->addWidget(_add, 0, Qt::AlignLeft);
    _views->addWidget(listBox);
    layout->addWidget(_views, 1);

    _reencodeNotice = new QWidget(this);
    _reencodeNotice->setObjectName(QStringLiteral("mergeReencodeNotice"));
    auto *notice = new QHBoxLayout(_reencodeNotice);
    notice->setContentsMargins(0, 0, 0, 0);
    notice->setSpacing(ThemeMetrics::spacingS);
    notice->addWidget(new IconLabel(QStringLiteral("info"), 16, ThemeColors::Role::warning, _reencodeNotice));
    auto *noticeText = new PlainLabel(tr("형식이 다른 파일이 있어 다시 인코딩합니다"), _reencodeNotice);
    noticeText->setObjectName(QStringLiteral("mergeReencodeText"));
    noticeText->setProperty("role", QStringLiteral("warning"));
    noticeText->setWordWrap(true);
    notice->addWidget(noticeText, 1);
    layout->addWidget(_reencodeNotice);

    _countNote = new EditNote(this);
    _countNote->setObjectName(QStringLiteral("mergeCountNote"));
    layout->addWidget(_countNote);

    _run = new LargeButton(QStringLiteral("link"), QString(), true, this);
    _run->setObjectName(QStringLiteral("mergeRun"));
    layout->addWidget(_run);

    // Dropped or chosen paths go straight to the provider; the rows change only when refresh runs
    // after the provider signals its change.
    connect(_dropZone, &FileDropZone::filesChosen, this, [this](const QStringList &paths) { _provider.addMergeFiles(paths); });
    connect(_add, &QPushButton::clicked, this, &EditMergePanel::addFiles);
    // Queued: the list finishes its own drop before its rows are made again.
    connect(_list->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int, const QModelIndex &, int row) { _provider.reorderMergeFiles(start, row); },
            Qt::QueuedConnection);
    connect(_run, &QPushButton::clicked, this, &EditMergePanel::executeRequested);
    // Shows the provider's current list right away, so a panel built while files are already
    // listed does not start on the drop zone.
    refresh();
}

// Builds the widget for one row. The remove button captures the path rather than the index, so it
// removes the same file even after a drag has changed the row's place.
QWidget *EditMergePanel::_row(int index, const QString &path)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(ThemeMetrics::spacingS, ThemeMetrics::spacingXs, ThemeMetrics::spacingS, ThemeMetrics::spacingXs);
    layout->setSpacing(ThemeMetrics::spacingS);
    layout->addWidget(new IconLabel(QStringLiteral("drag_indicator"), 16, ThemeColors::Role::muted, row));
    layout->addWidget(new IconLabel(QStringLiteral("movie"), 20, ThemeColors::Role::accent, row));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new ElidedLabel(QFileInfo(path).fileName(), row));
    // Its length and picture once probed, so a wrong file is seen before the merge.
    QString placeText = tr("%1번째").arg(index + 1);
    // Facts are appended only once the provider has probed the file. Before that the line is just
    // the place: index 1 gives "2번째".
    if (const std::optional<MediaInfo> media = _provider.mergeMedia(path))
        placeText += QStringLiteral(" · ") + EditInputCheck::factsText(*media);
    auto *place = new PlainLabel(placeText, row);
    place->setObjectName(QStringLiteral("mergeRowFacts"));
    place->setProperty("role", QStringLiteral("small"));
    texts->addWidget(place);
    layout->addLayout(texts, 1);
    auto *remove = new IconButton(QStringLiteral("close"), tr("제거"), row);
    remove->setObjectName(QStringLiteral("mergeRemove"));
    connect(remove, &IconButton::clicked, this, [this, path] { _provider.removeMergeFile(path); });
    layout->addWidget(remove);
    return row;
}

void EditMergePanel::refresh()
{
    const QStringList files = _provider.mergeFiles();
    // Index 0 is the drop zone, index 1 the list box, matching the order they were added.
    _views->setCurrentIndex(files.isEmpty() ? 0 : 1);
    // Made again after a drag too, so every row tells its new place.
    int probed = 0;
    for (const QString &file : files)
        probed += _provider.mergeMedia(file) ? 1 : 0;
    // Rebuilding only on a change keeps the list's selection and scroll position when the provider
    // changes for unrelated reasons. A drag also lands here, because the reordered provider list
    // no longer matches _shownFiles.
    if (_shownFiles != files || _list->count() != files.size() || _shownProbed != probed) {
        _shownFiles = files;
        _shownProbed = probed;
        _list->clear();
        for (int i = 0; i < files.size(); ++i) {
            auto *item = new QListWidgetItem(_list);
            // Each item keeps its path under Qt::UserRole, and its tool tip shows the full path,
            // which the elided name may cut.
            item->setData(Qt::UserRole, files[i]);
            item->setToolTip(PlainToolTip::of(files[i]));
            item->setSizeHint(QSize(0, kRowHeight));
            _list->setItemWidget(item, _row(i, files[i]));
        }
    }
    // Needs at least two files: a single file has nothing to differ from, whatever the provider
    // reports.
    _reencodeNotice->setVisible(files.size() >= 2 && _provider.mergeReencodes());
    _countNote->setNote(_provider.mergeNote());
    // %n chooses the plural form; three files give "3개 파일 병합".
    _run->setText(tr("%n개 파일 병합", nullptr, int(files.size())));
    // Disabled while any edit runs, as well as whenever the provider says the merge cannot run.
    _run->setEnabled(_provider.canMerge() && !_provider.isRunning());
}

void EditMergePanel::addFiles()
{
    // The drop zone's own browsing: the same file types, and its chosen files are appended.
    _dropZone->browseFiles();
}
