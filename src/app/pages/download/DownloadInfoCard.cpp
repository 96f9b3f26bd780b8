/*
 * Shows a video's details and fetches its thumbnail. `setVideoInfo` fills the texts, rebuilds the
 * fact widgets, drops any earlier request and starts a new one; the network manager is created on
 * first use and then reused. `_reply` tracks only the current request. Each finished handler
 * compares its reply with `_reply`, so a late answer for an earlier video is ignored. `_state`
 * selects which placeholder is drawn, and the placeholder is redrawn when the palette changes.
 * `thumbnailFinished` is emitted when the current request ends, or at once when the address is
 * rejected.
 */
#include "pages/download/DownloadInfoCard.h"

#include "models/VideoInfo.h"
#include "widgets/common/Icons.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/PlainToolTip.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Thumbnails larger than this are not read (a page could name any address).
constexpr qint64 kMaxThumbnailBytes = 10 * 1024 * 1024;

// Fills the box completely: the image is scaled until it covers `size` and is centred, and
// whatever spills over is clipped by the rounded rectangle.
QPixmap rounded(const QImage &image, const QSize &size, qreal ratio)
{
    QPixmap result(size * ratio);
    result.setDevicePixelRatio(ratio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), ThemeMetrics::radiusControl, ThemeMetrics::radiusControl);
    painter.setClipPath(clip);
    // Example: a 400 × 400 image into 200 × 112 at ratio 2 is scaled to 400 × 400 for a 400 × 224
    // target.
    const QImage scaled = image.scaled(size * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The offset is converted back to logical pixels, because the painter works in those on a
    // pixmap that has a device pixel ratio. In the example, y = (224 − 400) / 2 / 2 = −44, so 44
    // logical pixels are cut from the top and from the bottom.
    const QPointF offset((size.width() * ratio - scaled.width()) / 2 / ratio, (size.height() * ratio - scaled.height()) / 2 / ratio);
    QImage placed = scaled;
    // With the ratio set on the image, `drawImage` draws it at its logical size and does not
    // double it.
    placed.setDevicePixelRatio(ratio);
    painter.drawImage(offset, placed);
    return result;
}
} // namespace

DownloadInfoCard::DownloadInfoCard(QWidget *parent) : Card(parent)
{
    setObjectName(QStringLiteral("downloadInfoCard"));
    auto *row = new QHBoxLayout;
    row->setSpacing(ThemeMetrics::spacingL);
    _thumbnail = new PlainLabel(this);
    _thumbnail->setObjectName(QStringLiteral("downloadThumbnail"));
    _thumbnail->setFixedSize(kThumbnailWidth, kThumbnailHeight);
    _thumbnail->setAlignment(Qt::AlignCenter);
    row->addWidget(_thumbnail, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(ThemeMetrics::spacingXs);
    _title = new PlainLabel(this);
    _title->setObjectName(QStringLiteral("downloadTitle"));
    _title->setProperty("role", QStringLiteral("title"));
    _title->setWordWrap(true);
    _uploader = new PlainLabel(this);
    _uploader->setObjectName(QStringLiteral("downloadUploader"));
    _uploader->setProperty("role", QStringLiteral("muted"));
    _uploader->setWordWrap(true);
    _facts = new QWidget(this);
    // The facts wrap onto a second line rather than widen a narrow column.
    _factsLayout = new FlowLayout(_facts, ThemeMetrics::spacingM, ThemeMetrics::spacingXs);
    _factsLayout->setContentsMargins(0, ThemeMetrics::spacingXs, 0, 0);
    texts->addWidget(_title);
    texts->addWidget(_uploader);
    texts->addWidget(_facts);
    texts->addStretch();
    row->addLayout(texts, 1);
    contentLayout()->addLayout(row);

    _playlist = new QWidget(this);
    auto *playlistLayout = new QVBoxLayout(_playlist);
    playlistLayout->setContentsMargins(0, ThemeMetrics::spacingXs, 0, 0);
    auto *divider = new QFrame(_playlist);
    divider->setProperty("divider", true);
    divider->setFixedHeight(1);
    playlistLayout->addWidget(divider);
    auto *playlistRow = new QHBoxLayout;
    playlistRow->addWidget(new IconLabel(QStringLiteral("playlist_play"), 16, ThemeColors::Role::muted, _playlist));
    _playlistText = new PlainLabel(_playlist);
    _playlistText->setObjectName(QStringLiteral("downloadPlaylist"));
    _playlistText->setWordWrap(true);
    playlistRow->addWidget(_playlistText, 1);
    playlistLayout->addLayout(playlistRow);
    contentLayout()->addWidget(_playlist);
    // The card starts without an image area until a video with a thumbnail is set.
    _showPlaceholder(ThumbnailState::none);
}

DownloadInfoCard::~DownloadInfoCard()
{
    // An unfinished request is aborted while `_reply` is cleared first, so its finished handler
    // returns before it reaches the widgets that are being destroyed.
    _dropReply();
}

void DownloadInfoCard::_dropReply()
{
    // Forgotten before it is aborted: an abort reports the end at once, and that end is nobody's.
    if (QNetworkReply *reply = _reply) {
        _reply = nullptr;
        // The finished handler then finds that the reply is no longer `_reply`: it only schedules
        // the deletion and emits nothing.
        reply->abort();
    }
}

QString DownloadInfoCard::titleText() const
{
    return _title->text();
}

QWidget *DownloadInfoCard::_fact(const QString &iconName, const QString &text)
{
    // Each fact is a small icon-and-text widget owned by `_facts`, so the flow layout can wrap it
    // as one piece.
    auto *fact = new QWidget(_facts);
    auto *layout = new QHBoxLayout(fact);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingXs);
    layout->addWidget(new IconLabel(iconName, 14, ThemeColors::Role::muted, fact));
    auto *label = new PlainLabel(text, fact);
    label->setProperty("role", QStringLiteral("small"));
    layout->addWidget(label);
    return fact;
}

void DownloadInfoCard::setVideoInfo(const VideoInfo &info)
{
    const QFontMetrics metrics(_title->font());
    // Two lines at most: the title is cut to what two lines of the label's width can hold.
    const int width = std::max(200, _title->width());
    // The budget is two label widths minus four average characters. For example, a width of 300
    // and an average width of 7 give 600 − 28 = 572 pixels of text; the tooltip holds the full
    // title.
    _title->setText(metrics.elidedText(info.title, Qt::ElideRight, width * 2 - metrics.averageCharWidth() * 4));
    _title->setToolTip(PlainToolTip::of(info.title));
    _uploader->setText(info.uploader.value_or(QString()));
    _uploader->setVisible(info.uploader.has_value());

    // Takes items from the front until none are left, deleting each widget and then its layout
    // item, so a new video does not add to the old facts.
    while (QLayoutItem *item = _factsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (const auto duration = info.durationString())
        _factsLayout->addWidget(_fact(QStringLiteral("schedule"), *duration));
    if (const auto views = info.viewCountString())
        _factsLayout->addWidget(_fact(QStringLiteral("visibility"), *views + tr(" 조회")));
    if (info.extractor)
        _factsLayout->addWidget(_fact(QStringLiteral("public"), *info.extractor));

    // The playlist line needs both the flag and a count; the count may be 0, which is still shown.
    const bool playlist = info.isPlaylist && info.playlistCount;
    _playlist->setVisible(playlist);
    if (playlist)
        _playlistText->setText(tr("플레이리스트: %n개 영상", nullptr, int(*info.playlistCount)));

    // The previous request is dropped before a new one starts, so a slow answer for the previous
    // video cannot replace this one's image.
    _dropReply();
    if (info.thumbnail && !info.thumbnail->isEmpty())
        _loadThumbnail(*info.thumbnail);
    else
        _showPlaceholder(ThumbnailState::none);
}

void DownloadInfoCard::changeEvent(QEvent *event)
{
    Card::changeEvent(event);
    // Only the drawn placeholders depend on the theme colours; a loaded image is left as it is.
    if (event->type() == QEvent::PaletteChange && _state != ThumbnailState::shown)
        _showPlaceholder(_state);
}

void DownloadInfoCard::_showPlaceholder(ThumbnailState state)
{
    _state = state;
    // Nothing to wait for and nothing that went wrong: the texts take the whole card.
    _thumbnail->setVisible(state != ThumbnailState::none);
    if (state == ThumbnailState::none) {
        _thumbnail->clear();
        return;
    }
    const ThemeColors &colors = ThemeColors::forPalette(palette());
    // Drawn at the screen's pixel ratio, so the box stays sharp on high-density displays.
    QPixmap box(QSize(kThumbnailWidth, kThumbnailHeight) * devicePixelRatioF());
    box.setDevicePixelRatio(devicePixelRatioF());
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.border);
    painter.drawRoundedRect(QRectF(0, 0, kThumbnailWidth, kThumbnailHeight), ThemeMetrics::radiusControl,
                            ThemeMetrics::radiusControl);
    // The film icon only says that an image was meant to be here and could not be had.
    if (state == ThumbnailState::failed) {
        const int icon = 40;
        painter.drawPixmap(QRect((kThumbnailWidth - icon) / 2, (kThumbnailHeight - icon) / 2, icon, icon),
                           Icons::pixmap(QStringLiteral("movie"), icon, colors.muted));
    }
    painter.end();
    _thumbnail->setPixmap(box);
}

void DownloadInfoCard::_loadThumbnail(const QString &address)
{
    const QUrl url(address);
    // Only http and https addresses are fetched. Anything else fails at once, and the signal is
    // emitted before `setVideoInfo` returns.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        _showPlaceholder(ThumbnailState::failed);
        emit thumbnailFinished(false);
        return;
    }
    _showPlaceholder(ThumbnailState::loading);
    if (!_network)
        _network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // The request is aborted if no data arrives for 30 seconds.
    request.setTransferTimeout(30000);
    QNetworkReply *reply = _network->get(request);
    _reply = reply;
    // The connection has the reply as its context, so it ends with the reply. Going past the limit
    // aborts the transfer, and the error then takes the finished handler to the failed box.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxThumbnailBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // Deletion is scheduled first, so the reply is freed on every path, including a stale one.
        reply->deleteLater();
        if (reply != _reply)
            return;
        QImage image;
        // A reply with an error, or data that is not a readable image, leaves the image null and
        // shows the failed box.
        if (reply->error() == QNetworkReply::NoError)
            image.loadFromData(reply->readAll());
        if (image.isNull()) {
            _showPlaceholder(ThumbnailState::failed);
        } else {
            // Scaled to the label's fixed 200 × 112 size.
            _thumbnail->setPixmap(rounded(image, _thumbnail->size(), devicePixelRatioF()));
            _state = ThumbnailState::shown;
        }
        emit thumbnailFinished(_state == ThumbnailState::shown);
    });
}
