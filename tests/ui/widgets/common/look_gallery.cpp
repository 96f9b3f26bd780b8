// Renders every common piece of the look, in light and in dark, into PNG files for looking at:
//   look_gallery OUTPUT_FOLDER
#include "widgets/common/Banner.h"
#include "widgets/common/Card.h"
#include "widgets/common/Chip.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/EmptyState.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/Icons.h"
#include "widgets/common/ProgressRing.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/SegmentedControl.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/Switch.h"
#include "widgets/common/Theme.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ToolBarButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextStream>

namespace {

// Looks the text up in the "LookGallery" context. No translator is installed here, so
// QCoreApplication::translate returns the source text as given.
QString tr(const char *text)
{
    return QCoreApplication::translate("LookGallery", text);
}

// Lays the widgets out left to right with no margins and spacingS between them; the layout
// reparents them to `box`. The trailing stretch, on by default, keeps them packed to the left.
// Without it the widgets share the full width.
QWidget *row(QWidget *parent, const QList<QWidget *> &widgets, bool stretch = true)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingS);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    if (stretch)
        layout->addStretch(1);
    return box;
}

// A fixed-height bar: a centred fixed-width title, a 1×24 divider, three buttons, a stretch, then
// a disabled stop button and a primary start button at the right.
QWidget *toolBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setProperty("surface", QStringLiteral("surface"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground, so the
    // "surface" property would otherwise not show.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(ThemeMetrics::toolBarHeight);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(ThemeMetrics::spacingM, 0, ThemeMetrics::spacingM, 0);
    layout->setSpacing(ThemeMetrics::spacingXs);
    auto *title = new QLabel(tr("변환"), bar);
    title->setProperty("role", QStringLiteral("title"));
    title->setFixedWidth(ThemeMetrics::toolBarTitleWidth);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *divider = new QFrame(bar);
    divider->setProperty("divider", true);
    divider->setFixedSize(1, 24);
    layout->addWidget(divider);
    layout->addWidget(new ToolBarButton(QStringLiteral("add"), tr("파일 추가"), bar));
    auto *settings = new ToolBarButton(QStringLiteral("tune"), tr("설정"), bar);
    settings->setActive(true);
    layout->addWidget(settings);
    layout->addWidget(new ToolBarButton(QStringLiteral("speed"), tr("진행률"), bar));
    // Splits the bar into the left group and the right-hand stop and start buttons.
    layout->addStretch(1);
    auto *stop = new ToolBarButton(QStringLiteral("stop"), tr("중지"), bar);
    stop->setEnabled(false);
    layout->addWidget(stop);
    auto *start = new ToolBarButton(QStringLiteral("play_arrow"), tr("3개 변환"), bar);
    start->setPrimary(true);
    layout->addWidget(start);
    return bar;
}

// A fixed-width column of six section buttons, with only the first marked active, followed by a
// status block at the bottom.
QWidget *sidebar(QWidget *parent)
{
    auto *side = new QWidget(parent);
    side->setProperty("surface", QStringLiteral("sidebar"));
    side->setAttribute(Qt::WA_StyledBackground);
    side->setFixedWidth(ThemeMetrics::sidebarWidth);
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingL, ThemeMetrics::spacingM, ThemeMetrics::spacingL);
    layout->setSpacing(ThemeMetrics::spacingXs);
    const QList<std::pair<QString, QString>> items = {
        {QStringLiteral("sync"), tr("변환")},           {QStringLiteral("content_cut"), tr("편집")},
        {QStringLiteral("cloud_download"), tr("다운로드")}, {QStringLiteral("format_list_bulleted"), tr("작업 목록")},
        {QStringLiteral("inventory_2"), tr("플러그인")},   {QStringLiteral("settings"), tr("설정")},
    };
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new ToolBarButton(items[i].first, items[i].second, side);
        b->setActive(i == 0);
        layout->addWidget(b);
    }
    // Pushes the heading and the three status rows to the bottom of the column.
    layout->addStretch(1);
    auto *heading = new QLabel(tr("시스템 도구 상태"), side);
    heading->setProperty("role", QStringLiteral("small"));
    layout->addWidget(heading);
    auto *ffmpeg = new QLabel(tr("FFmpeg  설치됨"), side);
    auto *ok = new IconLabel(QStringLiteral("check_circle"), 16, ThemeColors::Role::success, side);
    layout->addWidget(row(side, {ok, ffmpeg}));
    auto *ytdlp = new QLabel(tr("yt-dlp  미설치"), side);
    auto *bad = new IconLabel(QStringLiteral("cancel"), 16, ThemeColors::Role::error, side);
    layout->addWidget(row(side, {bad, ytdlp}));
    auto *ring = new ProgressRing(16, side);
    // 0.62 matches the 62% in the label beside the ring.
    ring->setValue(0.62);
    auto *queue = new QLabel(tr("2개 작업 진행 중 · 62%"), side);
    queue->setProperty("role", QStringLiteral("small"));
    layout->addWidget(row(side, {ring, queue}));
    return side;
}

// Builds a two-column grid. `choices` spans rows 0–1 of column 0. `status` and `controls` stack in
// column 1. The banner spans row 2 across both columns, and the empty-state and icon cards share
// row 3. Both columns stretch equally.
QWidget *page(QWidget *parent)
{
    auto *content = new QWidget(parent);
    content->setProperty("surface", QStringLiteral("window"));
    content->setAttribute(Qt::WA_StyledBackground);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingL, ThemeMetrics::spacingL, ThemeMetrics::spacingL);
    grid->setSpacing(ThemeMetrics::spacingL);

    // Chips and segmented rows.
    auto *choices = new Card(content);
    auto *presetHeader = new SectionHeader(tr("빠른 프리셋"), QStringLiteral("bolt"), choices);
    choices->contentLayout()->addWidget(presetHeader);
    // Each chip carries the value 0–6 in the order added, so setCurrentValue(3) selects the fourth
    // chip.
    auto *presets = new ChipGroup(ChipGroup::Selection::exclusive, choices);
    presets->addChip(tr("스마트폰"), 0, QStringLiteral("smartphone"));
    presets->addChip(tr("메신저"), 1, QStringLiteral("forum"));
    presets->addChip(tr("이메일"), 2, QStringLiteral("email"));
    presets->addChip(tr("YouTube"), 3, QStringLiteral("smart_display"));
    presets->addChip(tr("MP3 추출"), 4, QStringLiteral("music_note"));
    presets->addChip(tr("FLAC 추출"), 5, QStringLiteral("graphic_eq"));
    presets->addChip(tr("무손실 복사"), 6, QStringLiteral("auto_awesome"));
    presets->setCurrentValue(3);
    choices->contentLayout()->addWidget(presets);
    choices->contentLayout()->addWidget(new SectionHeader(tr("출력 포맷"), QStringLiteral("description"), choices));
    auto *formats = new SegmentedControl(choices);
    formats->addSegment(QStringLiteral("MP4"), QStringLiteral("mp4"));
    formats->addSegment(QStringLiteral("MKV"), QStringLiteral("mkv"));
    formats->addSegment(QStringLiteral("WebM"), QStringLiteral("webm"));
    formats->addSegment(QStringLiteral("MOV"), QStringLiteral("mov"));
    // Index 1 selects the second segment, MKV.
    formats->setCurrentIndex(1);
    choices->contentLayout()->addWidget(formats);
    auto *resolutionLabel = new QLabel(tr("해상도"), choices);
    resolutionLabel->setProperty("role", QStringLiteral("muted"));
    choices->contentLayout()->addWidget(resolutionLabel);
    auto *resolutions = new ChipGroup(ChipGroup::Selection::exclusive, choices);
    // The translated text is the label and the untranslated UTF-8 source is the value.
    // setCurrentValue("1080p") therefore matches by source text whatever the language.
    for (const char *r : {"원본", "4K", "1080p", "720p", "480p"})
        resolutions->addChip(tr(r), QString::fromUtf8(r));
    resolutions->setCurrentValue(QStringLiteral("1080p"));
    // Gives keyboard focus to the third chip, the selected 1080p one, so the gallery shows a
    // focused chip.
    resolutions->chips().at(2)->setFocus();
    choices->contentLayout()->addWidget(resolutions);
    auto *speed = new SegmentedControl(choices);
    for (const char *s : {"빠름", "중간", "권장", "느림"})
        speed->addSegment(tr(s));
    speed->setCurrentIndex(2);
    choices->contentLayout()->addWidget(speed);
    auto *crfTitle = new QLabel(tr("CRF (품질)"), choices);
    auto *crf = new QLabel(QStringLiteral("23"), choices);
    crf->setProperty("role", QStringLiteral("number"));
    auto *crfRow = row(choices, {crfTitle});
    // `crf` is added after the row's stretch, so it sits at the right edge, across from the title.
    static_cast<QHBoxLayout *>(crfRow->layout())->addWidget(crf);
    choices->contentLayout()->addWidget(crfRow);
    auto *slider = new QSlider(Qt::Horizontal, choices);
    // 0–51 with value 23, matching the number shown above.
    slider->setRange(0, 51);
    slider->setValue(23);
    choices->contentLayout()->addWidget(slider);
    auto *crfNote = new QLabel(tr("권장 설정, 품질과 크기의 균형"), choices);
    crfNote->setProperty("role", QStringLiteral("small"));
    choices->contentLayout()->addWidget(crfNote);
    grid->addWidget(choices, 0, 0, 2, 1);

    // Status chips, progress, spinner, ring, elided names.
    auto *status = new Card(content);
    auto *summary = new SectionHeader(tr("작업 현황"), QStringLiteral("format_list_bulleted"), status);
    auto *chips = new QWidget(summary);
    auto *chipsLayout = new QHBoxLayout(chips);
    chipsLayout->setContentsMargins(0, 0, 0, 0);
    chipsLayout->setSpacing(2);
    // Each tone is read from the application palette when page() runs, which is after theme.apply
    // for the current pass.
    const QList<std::pair<QString, QColor>> tones = {
        {tr("1 진행 중"), ThemeColors::forPalette(qApp->palette()).accent},
        {tr("2 대기"), ThemeColors::forPalette(qApp->palette()).neutral},
        {tr("4 완료"), ThemeColors::forPalette(qApp->palette()).success},
        {tr("1 실패"), ThemeColors::forPalette(qApp->palette()).error},
    };
    for (const auto &[text, tone] : tones) {
        auto *chip = new Chip(text, chips);
        // Non-checkable, so the chips act as status labels rather than toggles.
        chip->setCheckable(false);
        chip->setTone(tone);
        chipsLayout->addWidget(chip);
    }
    summary->setTrailingWidget(chips);
    status->contentLayout()->addWidget(summary);
    auto *spinner = new Spinner(16, status);
    // The long name combined with a 300 px cap makes the label elide.
    auto *name = new ElidedLabel(tr("2024 여름 휴가 브이로그 - 제주도 해변에서 보낸 마지막 날 (최종 편집본).mp4"), status);
    name->setMinimumWidth(120);
    name->setMaximumWidth(300);
    status->contentLayout()->addWidget(row(status, {spinner, name}));
    auto *bar = new QProgressBar(status);
    bar->setValue(62);
    status->contentLayout()->addWidget(bar);
    auto *percent = new QLabel(tr("62.0%"), status);
    percent->setProperty("role", QStringLiteral("small"));
    auto *remaining = new QLabel(tr("남은 시간: 1분 12초"), status);
    remaining->setProperty("role", QStringLiteral("small"));
    auto *numbers = row(status, {percent});
    // As with the CRF row, `remaining` goes after the stretch and so is right-aligned opposite
    // `percent`.
    static_cast<QHBoxLayout *>(numbers->layout())->addWidget(remaining);
    status->contentLayout()->addWidget(numbers);
    auto *failedIcon = new IconLabel(QStringLiteral("error"), 16, ThemeColors::Role::error, status);
    // Only a minimum width is set, and the row below has no stretch, so the name takes the
    // remaining width and elides only when the card is narrower.
    auto *failedName = new ElidedLabel(QStringLiteral("interview_camera_B_take_07_graded_final_v3.mov"), status);
    failedName->setMinimumWidth(120);
    status->contentLayout()->addWidget(row(status, {failedIcon, failedName}, false));
    auto *failure = new QLabel(tr("인코더를 찾을 수 없습니다"), status);
    failure->setProperty("role", QStringLiteral("error"));
    status->contentLayout()->addWidget(failure);
    grid->addWidget(status, 0, 1);

    // Buttons, fields, switch.
    auto *controls = new Card(content);
    controls->contentLayout()->addWidget(new SectionHeader(tr("알림"), QStringLiteral("notifications"), controls));
    auto *notifyLabel = new QLabel(tr("완료 시 알림 표시"), controls);
    auto *notify = new Switch(controls);
    notify->setChecked(true);
    auto *soundLabel = new QLabel(tr("완료 시 소리 재생"), controls);
    auto *sound = new Switch(controls);
    // Labels go in column 0 and the switches right-aligned in column 1, so the switches line up at
    // the card's edge.
    auto *switches = new QGridLayout;
    switches->addWidget(notifyLabel, 0, 0);
    switches->addWidget(notify, 0, 1, Qt::AlignRight);
    switches->addWidget(soundLabel, 1, 0);
    switches->addWidget(sound, 1, 1, Qt::AlignRight);
    controls->contentLayout()->addLayout(switches);
    auto *field = new QLineEdit(controls);
    field->setPlaceholderText(tr("파일 이름 검색"));
    // The bitrate field is fixed at 100 px. The row has no stretch, so the search field fills the
    // rest.
    auto *kbps = new QLineEdit(QStringLiteral("5000"), controls);
    kbps->setFixedWidth(100);
    controls->contentLayout()->addWidget(row(controls, {field, kbps}, false));
    auto *combo = new QComboBox(controls);
    combo->addItem(tr("소프트웨어 (CPU)"));
    combo->addItem(QStringLiteral("VAAPI"));
    controls->contentLayout()->addWidget(combo);
    auto *primary = new QPushButton(tr("새 변환"), controls);
    primary->setProperty("primary", true);
    auto *plain = new QPushButton(tr("설정으로"), controls);
    auto *flat = new QPushButton(tr("원본 복사"), controls);
    flat->setProperty("flat", true);
    auto *disabled = new QPushButton(tr("변경"), controls);
    disabled->setEnabled(false);
    controls->contentLayout()->addWidget(row(controls, {primary, plain, flat, disabled}));
    grid->addWidget(controls, 1, 1);

    auto *banner = new Banner(tr("필수 도구(FFmpeg, yt-dlp)가 설치되지 않았습니다. 앱 기능이 제한될 수 있습니다."),
                              tr("지금 설치 (One-Click)"), content);
    grid->addWidget(banner, 2, 0, 1, 2);

    auto *empty = new Card(content);
    empty->contentLayout()->addWidget(new EmptyState(QStringLiteral("upload_file"), tr("파일을 여기로 끌어다 놓거나 클릭하여 선택하세요"),
                                                     tr("파일 추가"), empty));
    grid->addWidget(empty, 3, 0);
    auto *icons = new Card(content);
    icons->contentLayout()->addWidget(new SectionHeader(tr("아이콘"), QStringLiteral("palette"), icons));
    auto *iconGrid = new QGridLayout;
    iconGrid->setSpacing(10);
    const QStringList names = Icons::names();
    // 17 icons per grid row: index i goes to row i/17, column i%17, so i=20 lands at row 1, column
    // 3. Every seventh icon (i = 0, 7, 14, …) uses the accent role and the rest use text.
    for (int i = 0; i < names.size(); ++i) {
        auto *icon = new IconLabel(names[i], 20, i % 7 == 0 ? ThemeColors::Role::accent : ThemeColors::Role::text, icons);
        icon->setToolTip(names[i]);
        iconGrid->addWidget(icon, i / 17, i % 17);
    }
    icons->contentLayout()->addLayout(iconGrid);
    grid->addWidget(icons, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return content;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an argument the images go to the system temp folder.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QDir().mkpath(folder);
    // One Theme object is applied once per pass, light first, then dark.
    Theme theme;
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        theme.apply(mode);
        // The window is built inside the loop, so each pass makes fresh widgets after its theme is
        // applied, and they are destroyed when the pass ends.
        QWidget window;
        window.setWindowTitle(QStringLiteral("look gallery"));
        auto *outer = new QHBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        outer->addWidget(sidebar(&window));
        auto *main = new QVBoxLayout;
        main->setSpacing(0);
        main->addWidget(toolBar(&window));
        auto *line = new QFrame(&window);
        line->setProperty("divider", true);
        line->setFixedHeight(1);
        main->addWidget(line);
        main->addWidget(page(&window), 1);
        outer->addLayout(main, 1);
        window.resize(1240, 860);
        window.show();
        // Activates the window and processes pending events once, so the grab shows laid-out
        // widgets in their active-window look.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        const QString file = QDir(folder).filePath(mode == ThemeMode::dark ? QStringLiteral("gallery-dark.png") : QStringLiteral("gallery-light.png"));
        // The result of save is not checked; the path is printed either way.
        window.grab().save(file);
        QTextStream(stdout) << file << '\n';
        // Each card and the tool bar on its own too, for a closer look.
        const QString prefix = mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
        // Cards are numbered from 1 in the order findChildren returns them, for example
        // light-card1.png. The tool bar is grabbed only within the full window image.
        const QList<Card *> cards = window.findChildren<Card *>();
        for (int i = 0; i < cards.size(); ++i)
            cards[i]->grab().save(QDir(folder).filePath(QStringLiteral("%1-card%2.png").arg(prefix).arg(i + 1)));
    }
    return 0;
}
