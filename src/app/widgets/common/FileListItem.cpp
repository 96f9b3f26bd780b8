#include "widgets/common/FileListItem.h"

#include "providers/FileListTexts.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/IconButton.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/Theme.h"
#include "widgets/common/ThemeMetrics.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum DetailPage { loadingPage, errorPage, mediaPage, emptyPage };

// A row of an icon (or spinner) and a text, for the second line.
QWidget *detailRow(QWidget *lead, QWidget *text)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingXs + 2);
    if (lead)
        layout->addWidget(lead);
    layout->addWidget(text, 1);
    return row;
}

} // namespace

FileListItem::FileListItem(const FileItem &item, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fileListItem"));
    setAttribute(Qt::WA_StyledBackground);

    _check = new QCheckBox(this);
    _check->setObjectName(QStringLiteral("fileItemCheck"));
    _check->setAccessibleName(tr("선택"));

    auto *tile = new QFrame(this);
    tile->setObjectName(QStringLiteral("fileItemTile"));
    tile->setFixedSize(64, 48);
    _tileIcon = new IconLabel(QStringLiteral("description"), 24, ThemeColors::Role::muted, tile);
    auto *tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(_tileIcon, 0, Qt::AlignCenter);

    _name = new ElidedLabel(QString(), this);
    _name->setObjectName(QStringLiteral("fileItemName"));
    _name->setFont(Theme::font(ThemeMetrics::fontBody, QFont::DemiBold));

    _detail = new QStackedWidget(this);
    _detail->setObjectName(QStringLiteral("fileItemDetail"));
    _spinner = new Spinner(12);
    _loadingText = new QLabel(tr("분석 중..."));
    _loadingText->setProperty("role", QStringLiteral("small"));
    _detail->addWidget(detailRow(_spinner, _loadingText));
    _errorText = new ElidedLabel;
    _errorText->setObjectName(QStringLiteral("fileItemError"));
    _errorText->setFont(Theme::font(ThemeMetrics::fontSmall));
    _detail->addWidget(detailRow(new IconLabel(QStringLiteral("error"), 14, ThemeColors::Role::error), _errorText));
    _mediaLine = new QLabel;
    _mediaLine->setProperty("role", QStringLiteral("small"));
    _detail->addWidget(detailRow(nullptr, _mediaLine));
    _detail->addWidget(new QWidget);
    _detail->setFixedHeight(18);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(ThemeMetrics::spacingXs);
    texts->addStretch(1);
    texts->addWidget(_name);
    texts->addWidget(_detail);
    texts->addStretch(1);

    _refresh = new IconButton(QStringLiteral("refresh"), tr("다시 분석"), this);
    _refresh->setObjectName(QStringLiteral("fileItemRefresh"));
    _remove = new IconButton(QStringLiteral("close"), tr("제거"), this);
    _remove->setObjectName(QStringLiteral("fileItemRemove"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingS, ThemeMetrics::spacingS,
                               ThemeMetrics::spacingS);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addWidget(_check);
    layout->addWidget(tile);
    layout->addLayout(texts, 1);
    layout->addWidget(_refresh);
    layout->addWidget(_remove);

    // `clicked` is the user's own change only, so showing a new state never calls back.
    connect(_check, &QCheckBox::clicked, this, [this] { emit selectToggled(_item.id); });
    connect(_refresh, &QToolButton::clicked, this, [this] { emit refreshRequested(_item.id); });
    connect(_remove, &QToolButton::clicked, this, [this] { emit removeRequested(_item.id); });
    setItem(item);
}

void FileListItem::setItem(const FileItem &item)
{
    _item = item;
    _check->setChecked(item.isSelected);
    if (item.error) {
        _tileIcon->setIconName(QStringLiteral("error"));
        _tileIcon->setRole(ThemeColors::Role::error);
    } else {
        _tileIcon->setIconName(item.isAudioOnly() ? QStringLiteral("music_note")
                               : item.isVideo()   ? QStringLiteral("movie")
                                                  : QStringLiteral("description"));
        _tileIcon->setRole(item.isVideo() || item.isAudioOnly() ? ThemeColors::Role::accent : ThemeColors::Role::muted);
    }
    _name->setText(item.fileName());
    _name->setToolTip(item.path);
    if (item.isLoading) {
        _detail->setCurrentIndex(loadingPage);
    } else if (item.error) {
        _errorText->setText(*item.error);
        _detail->setCurrentIndex(errorPage);
    } else if (item.mediaInfo) {
        _mediaLine->setText(FileListTexts::mediaLine(*item.mediaInfo));
        _detail->setCurrentIndex(mediaPage);
    } else {
        _detail->setCurrentIndex(emptyPage);
    }
    _refresh->setVisible(item.error.has_value() || !item.mediaInfo.has_value());
}

QString FileListItem::detailText() const
{
    switch (_detail->currentIndex()) {
    case loadingPage: return _loadingText->text();
    case errorPage: return _errorText->text();
    case mediaPage: return _mediaLine->text();
    default: return {};
    }
}
