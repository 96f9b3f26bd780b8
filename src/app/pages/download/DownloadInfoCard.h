#pragma once

#include "widgets/common/Card.h"

#include <QPointer>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QHBoxLayout;
struct VideoInfo;

// What the information query told about a video: its thumbnail (loaded from its address; a film
// icon in a 200 × 112 box when there is none or it cannot be loaded), the title, the uploader, the
// length, the views and the site, and for a playlist the number of its videos.
class DownloadInfoCard : public Card {
    Q_OBJECT
public:
    static constexpr int kThumbnailWidth = 200;
    static constexpr int kThumbnailHeight = 112;

    explicit DownloadInfoCard(QWidget *parent = nullptr);
    ~DownloadInfoCard() override;

    void setVideoInfo(const VideoInfo &info);
    QString titleText() const;
    // True once the thumbnail has been loaded and is shown.
    bool showsThumbnail() const { return _hasThumbnail; }

signals:
    // The thumbnail's request has ended: `shown` when its image now stands in the card.
    void thumbnailFinished(bool shown);

protected:
    // The stand-in box follows a theme switch.
    void changeEvent(QEvent *event) override;

private:
    void _loadThumbnail(const QString &address);
    void _showPlaceholder();
    QWidget *_fact(const QString &iconName, const QString &text);

    QLabel *_thumbnail;
    QLabel *_title;
    QLabel *_uploader;
    QWidget *_facts;
    QHBoxLayout *_factsLayout;
    QWidget *_playlist;
    QLabel *_playlistText;
    QNetworkAccessManager *_network = nullptr;
    QPointer<QNetworkReply> _reply;
    bool _hasThumbnail = false;
};
