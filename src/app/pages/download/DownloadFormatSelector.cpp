/*
 * Shows three pages in a stacked widget, switched by the segmented tabs and rebuilt from `_info`
 * by `_rebuild` whenever a new video arrives. While building, each row is recorded in
 * `_qualityRows` or `_formatRows` (per tab, with its format id), so that `_showSelection` can mark
 * rows without searching the widgets. Two values drive the marks: `_selectedFormatId`, which only
 * the owner sets, and `_markedQuality`, which the panel sets itself. A format id takes priority,
 * and quality rows are marked only while no id is set. Choosing a format row only emits
 * `formatSelected`; the row is marked once the owner passes the id back through
 * `setSelectedFormatId`.
 */
#include "pages/download/DownloadFormatSelector.h"

#include "pages/download/ChoiceRow.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/SegmentedControl.h"
#include "widgets/common/ThemeMetrics.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
// A value not covered by the switch gets an empty detail line.
QString qualityDetail(DownloadQuality quality)
{
    switch (quality) {
    case DownloadQuality::best: return QObject::tr("가능한 최고 해상도로 다운로드");
    case DownloadQuality::high: return QObject::tr("1080p 이하 해상도");
    case DownloadQuality::medium: return QObject::tr("720p 이하 해상도");
    case DownloadQuality::low: return QObject::tr("480p 이하 해상도");
    case DownloadQuality::lowest: return QObject::tr("360p 이하 해상도 (작은 파일)");
    }
    return {};
}

QFrame *line(QWidget *parent)
{
    // A one-pixel frame that the style sheet draws through its "divider" property.
    auto *divider = new QFrame(parent);
    divider->setProperty("divider", true);
    divider->setFixedHeight(1);
    return divider;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new PlainLabel(text, parent);
    label->setProperty("role", QStringLiteral("section"));
    return label;
}

// A tab's page. It grows with its rows: the screen around it scrolls, and a second scrolling box
// inside would take the wheel from it.
std::pair<QWidget *, QVBoxLayout *> tabPage(QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(ThemeMetrics::spacingS, ThemeMetrics::spacingS, ThemeMetrics::spacingS, ThemeMetrics::spacingS);
    layout->setSpacing(ThemeMetrics::spacingXs);
    return {content, layout};
}

QLabel *emptyText(const QString &text, QWidget *parent)
{
    auto *label = new PlainLabel(text, parent);
    label->setProperty("role", QStringLiteral("muted"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

// Builds the pages at once from an empty `_info`, so the video and audio tabs show their "no
// formats" text until a video is set.
DownloadFormatSelector::DownloadFormatSelector(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formatSelector"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingS);
    _tabs = new SegmentedControl(this);
    _tabs->setObjectName(QStringLiteral("formatTabs"));
    _tabs->setAccessibleName(tr("포맷 목록"));
    _tabs->addSegment(tr("추천"));
    _tabs->addSegment(tr("비디오"));
    _tabs->addSegment(tr("오디오"));
    // Set before the connection below exists, so no `_showPage` runs here; `_rebuild` shows the
    // page itself.
    _tabs->setCurrentIndex(recommendedTab);
    layout->addWidget(_tabs, 0, Qt::AlignLeft);
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("formatBox"));
    box->setProperty("surface", QStringLiteral("surface"));
    box->setFrameShape(QFrame::StyledPanel);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(1, 1, 1, 1);
    _pages = new QStackedWidget(box);
    boxLayout->addWidget(_pages);
    layout->addWidget(box);
    // Only the tabs change the page; `_rebuild` re-applies the current tab after replacing the
    // pages.
    connect(_tabs, &SegmentedControl::currentIndexChanged, this, &DownloadFormatSelector::_showPage);
    _rebuild();
}

void DownloadFormatSelector::setVideoInfo(const VideoInfo &info)
{
    _info = info;
    // `_selectedFormatId` is left as it is; while it holds a value no quality row is marked, even
    // with `best` set here.
    _markedQuality = DownloadQuality::best;
    _rebuild();
}

void DownloadFormatSelector::setSelectedFormatId(const std::optional<QString> &formatId)
{
    _selectedFormatId = formatId;
    _showSelection();
}

void DownloadFormatSelector::setCurrentTab(int tab)
{
    _tabs->setCurrentIndex(tab);
}

int DownloadFormatSelector::currentTab() const
{
    return _tabs->currentIndex();
}

QList<ChoiceRow *> DownloadFormatSelector::rows(int tab) const
{
    QList<ChoiceRow *> result;
    // For "추천" the quality rows come first; the cards follow from `_formatRows[recommendedTab]`. A
    // tab outside 0 to 2 gives an empty list.
    if (tab == recommendedTab)
        for (const auto &[row, quality] : _qualityRows)
            result << row;
    if (tab >= 0 && tab < 3)
        for (const auto &[row, id] : _formatRows[tab])
            result << row;
    return result;
}

// Missing parts are skipped, and the frame rate only appears above 30. For example, ext "mp4",
// video codec "avc1.640028", no audio and 59.94 fps round to "MP4 • avc1.640028 • 60fps"; at 30
// fps the last part is left out.
QString DownloadFormatSelector::formatLine(const DownloadFormat &format)
{
    QStringList parts;
    if (format.ext)
        parts << format.ext->toUpper();
    if (format.hasVideo())
        parts << *format.vcodec;
    if (format.hasAudio())
        parts << *format.acodec;
    if (format.fps && *format.fps > 30)
        parts << QStringLiteral("%1fps").arg(std::lround(*format.fps));
    return parts.join(QStringLiteral(" • "));
}

QList<std::pair<qint64, QList<DownloadFormat>>> DownloadFormatSelector::videoGroups(const VideoInfo &info)
{
    QList<std::pair<qint64, QList<DownloadFormat>>> groups;
    // Groups are collected in the order heights first appear; a format without a height joins
    // group 0. With heights 720, 1080, 720 and none, this gives [720: two formats], [1080], [0].
    for (const DownloadFormat &format : info.videoFormats()) {
        const qint64 height = format.height.value_or(0);
        auto group = std::find_if(groups.begin(), groups.end(), [height](const auto &g) { return g.first == height; });
        if (group == groups.end())
            groups.append(std::make_pair(height, QList<DownloadFormat>() << format));
        else
            group->second.append(format);
    }
    // The stable sort orders those groups as 1080, 720, 0, so the "기타" group is always last.
    std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    return groups;
}

QList<DownloadFormat> DownloadFormatSelector::sortedAudioFormats(const VideoInfo &info)
{
    QList<DownloadFormat> formats = info.audioFormats();
    std::stable_sort(formats.begin(), formats.end(),
                     [](const DownloadFormat &a, const DownloadFormat &b) { return a.abr.value_or(0) > b.abr.value_or(0); });
    return formats;
}

void DownloadFormatSelector::_rebuild()
{
    // The old pages are only scheduled for deletion, not deleted here; the pointer lists are
    // cleared straight after, so nothing refers to their rows any more.
    while (_pages->count() > 0) {
        QWidget *page = _pages->widget(0);
        _pages->removeWidget(page);
        page->deleteLater();
    }
    _qualityRows.clear();
    for (auto &rows : _formatRows)
        rows.clear();
    _videoHeadings.clear();
    // The insertion order must match the Tab enum, because `_showPage` and `rows()` use the tab
    // number as the page index.
    _pages->addWidget(_buildRecommended());
    _pages->addWidget(_buildVideo());
    _pages->addWidget(_buildAudio());
    // The new pages start with the default size policy, so the policies are applied again; then
    // the new rows get their marks.
    _showPage(_tabs->currentIndex());
    _showSelection();
}

ChoiceRow *DownloadFormatSelector::_formatRow(const DownloadFormat &format, QWidget *parent, QVBoxLayout *layout)
{
    // A format without a known size passes an empty trailing text, so the row shows no size label.
    auto *row = new ChoiceRow(format.qualityString(), formatLine(format), format.filesizeString().value_or(QString()), parent);
    row->setObjectName(QStringLiteral("format_") + format.formatId);
    // The format is captured by value, so the signal carries the format as it was when the row was
    // built.
    connect(row, &ChoiceRow::chosen, this, [this, format] { emit formatSelected(format); });
    layout->addWidget(row);
    return row;
}

QWidget *DownloadFormatSelector::_buildRecommended()
{
    auto [content, layout] = tabPage(_pages);
    layout->addWidget(heading(tr("품질 선택"), content));
    for (const auto &entry : DownloadQualityInfo::kEntries) {
        const DownloadQuality quality = entry.quality;
        auto *row = new ChoiceRow(label(quality), qualityDetail(quality), QString(), content);
        row->setObjectName(QStringLiteral("quality_") + QString::fromLatin1(entry.name));
        // Unlike format rows, a quality row is handled inside the panel: `_chooseQuality` marks it
        // locally.
        connect(row, &ChoiceRow::chosen, this, [this, quality] { _chooseQuality(quality); });
        layout->addWidget(row);
        _qualityRows.append({row, quality});
    }
    const std::optional<DownloadFormat> video = _info.bestVideoFormat();
    const std::optional<DownloadFormat> audio = _info.bestAudioFormat();
    if (video || audio) {
        layout->addSpacing(ThemeMetrics::spacingS);
        layout->addWidget(line(content));
        layout->addSpacing(ThemeMetrics::spacingS);
        layout->addWidget(heading(tr("최고 품질 포맷"), content));
        // The optionals are paired with their icon names so that one loop builds both cards; an
        // absent format is skipped, so there can be a single card.
        const std::pair<const std::optional<DownloadFormat> *, const char *> cards[] = {{&video, "videocam"},
                                                                                        {&audio, "graphic_eq"}};
        for (const auto &[format, icon] : cards) {
            if (!*format)
                continue;
            ChoiceRow *card = _formatRow(**format, content, layout);
            card->setLook(ChoiceRow::Look::card, QString::fromLatin1(icon));
            // The card is recorded under its format id, so selecting that id marks both the card
            // and the same format's row in its own tab.
            _formatRows[recommendedTab].append({card, (*format)->formatId});
        }
    }
    layout->addStretch();
    return content;
}

QWidget *DownloadFormatSelector::_buildVideo()
{
    auto [content, layout] = tabPage(_pages);
    const auto groups = videoGroups(_info);
    if (groups.isEmpty())
        layout->addWidget(emptyText(tr("사용 가능한 비디오 포맷이 없습니다"), content), 1);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const auto &[height, formats] = groups[i];
        const QString title = height == 0 ? tr("기타") : QStringLiteral("%1p").arg(height);
        _videoHeadings << title;
        layout->addWidget(heading(title, content));
        for (const DownloadFormat &format : formats)
            _formatRows[videoTab].append({_formatRow(format, content, layout), format.formatId});
        // Dividers go only between groups, never after the last one.
        if (i + 1 < groups.size())
            layout->addWidget(line(content));
    }
    if (!groups.isEmpty())
        layout->addStretch();
    return content;
}

QWidget *DownloadFormatSelector::_buildAudio()
{
    auto [content, layout] = tabPage(_pages);
    const QList<DownloadFormat> formats = sortedAudioFormats(_info);
    if (formats.isEmpty())
        layout->addWidget(emptyText(tr("사용 가능한 오디오 포맷이 없습니다"), content), 1);
    for (const DownloadFormat &format : formats)
        _formatRows[audioTab].append({_formatRow(format, content, layout), format.formatId});
    if (!formats.isEmpty())
        layout->addStretch();
    return content;
}

void DownloadFormatSelector::_showPage(int tab)
{
    // The box is as tall as the tab shown, not as the tallest one.
    for (int i = 0; i < _pages->count(); ++i)
        _pages->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == tab ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // A negative index, as when the tabs have no current segment, shows the first page.
    _pages->setCurrentIndex(std::max(0, tab));
    _pages->updateGeometry();
}

void DownloadFormatSelector::_chooseQuality(DownloadQuality quality)
{
    _markedQuality = quality;
    // If the owner answers `formatCleared` by clearing the id through `setSelectedFormatId` before
    // this returns, the `_showSelection` below marks the quality row; otherwise the old format id
    // still wins.
    emit formatCleared();
    emit qualitySelected(quality);
    _showSelection();
}

void DownloadFormatSelector::_showSelection()
{
    for (const auto &[row, quality] : _qualityRows)
        row->setSelected(!_selectedFormatId && quality == _markedQuality);
    for (const auto &rows : _formatRows)
        for (const auto &[row, id] : rows)
            row->setSelected(_selectedFormatId && *_selectedFormatId == id);
}
