#pragma once

#include "models/DownloadQuality.h"
#include "models/VideoInfo.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <utility>

class ChoiceRow;
class QStackedWidget;
class QVBoxLayout;
class SegmentedControl;

// The quality and format chooser of the Download screen, in three tabs. "추천": the five quality
// rows and the best video and audio formats as cards. "비디오": the video formats grouped by
// height, tallest first ("기타" for those without one). "오디오": the audio formats by bit rate,
// highest first. Choosing a quality clears the exact format; choosing a format selects it.
class DownloadFormatSelector : public QWidget {
    Q_OBJECT
public:
    enum Tab { recommendedTab, videoTab, audioTab };

    explicit DownloadFormatSelector(QWidget *parent = nullptr);

    // A new video: the rows are made again and `best` is marked.
    void setVideoInfo(const VideoInfo &info);
    void setSelectedFormatId(const std::optional<QString> &formatId);
    void setCurrentTab(int tab);
    int currentTab() const;
    DownloadQuality markedQuality() const { return _markedQuality; }

    // The rows of a tab, in order ("추천": the quality rows, then the cards).
    QList<ChoiceRow *> rows(int tab) const;
    // The group headings of the video tab ("1080p", "기타").
    QStringList videoHeadings() const { return _videoHeadings; }

    // "MP4 • avc1.640028 • 60fps".
    static QString formatLine(const DownloadFormat &format);
    // The video formats by height (none counts as 0), tallest first, each group in listed order.
    static QList<std::pair<qint64, QList<DownloadFormat>>> videoGroups(const VideoInfo &info);
    // The audio formats by bit rate (none counts as 0), highest first; equals keep their order.
    static QList<DownloadFormat> sortedAudioFormats(const VideoInfo &info);

signals:
    void formatSelected(const DownloadFormat &format);
    void formatCleared();
    void qualitySelected(DownloadQuality quality);

private:
    QWidget *_buildRecommended();
    QWidget *_buildVideo();
    QWidget *_buildAudio();
    ChoiceRow *_formatRow(const DownloadFormat &format, QWidget *parent, QVBoxLayout *layout);
    void _showPage(int tab);
    void _chooseQuality(DownloadQuality quality);
    void _showSelection();
    void _rebuild();

    SegmentedControl *_tabs;
    QStackedWidget *_pages;
    VideoInfo _info;
    std::optional<QString> _selectedFormatId;
    DownloadQuality _markedQuality = DownloadQuality::best;
    QList<std::pair<ChoiceRow *, DownloadQuality>> _qualityRows;
    // Every format row and card with the format it stands for, per tab.
    QList<std::pair<ChoiceRow *, QString>> _formatRows[3];
    QStringList _videoHeadings;
};
