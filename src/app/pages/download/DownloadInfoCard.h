#pragma once

#include "widgets/common/Card.h"

#include <QPointer>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class FlowLayout;
class QHBoxLayout;
struct VideoInfo;

// What the information query told about a video: its thumbnail (loaded from its address), the
// title, the uploader, the length, the views and the site, and for a playlist the number of its
// videos. A video without a thumbnail has no image area; while one loads a plain 200 × 112 box
// holds its place, and a film icon in that box stands in for a thumbnail that could not be loaded.
class DownloadInfoCard : public Card {
    Q_OBJECT
public:
    static constexpr int kThumbnailWidth = 200;
    static constexpr int kThumbnailHeight = 112;

    explicit DownloadInfoCard(QWidget *parent = nullptr);
    ~DownloadInfoCard() override;

    enum class ThumbnailState {
        none,    // the video has no thumbnail: no image area
        loading, // a plain box while the image is fetched
        shown,   // the image
        failed,  // the film icon stands in for an image that could not be loaded
    };

    void setVideoInfo(const VideoInfo &info);
    QString titleText() const;
    ThumbnailState thumbnailState() const { return _state; }
    // True once the thumbnail has been loaded and is shown.
    bool showsThumbnail() const { return _state == ThumbnailState::shown; }

signals:
    // The thumbnail's request has ended: `shown` when its image now stands in the card.
    void thumbnailFinished(bool shown);

protected:
    // The placeholder boxes follow a theme switch.
    void changeEvent(QEvent *event) override;

private:
    void _loadThumbnail(const QString &address);
    void _dropReply();
    // The box for `state` (loading or failed); hides the image area for none.
    void _showPlaceholder(ThumbnailState state);
    QWidget *_fact(const QString &iconName, const QString &text);

    QLabel *_thumbnail;
    QLabel *_title;
    QLabel *_uploader;
    QWidget *_facts;
    FlowLayout *_factsLayout;
    QWidget *_playlist;
    QLabel *_playlistText;
    QNetworkAccessManager *_network = nullptr;
    QPointer<QNetworkReply> _reply;
    ThumbnailState _state = ThumbnailState::none;
};
