/*
 * Builds the settings screen as a scrolling, centred column of sections and keeps every control in
 * step with the settings store. Each row helper creates its control, wires the user's action to a
 * coroutine write passed through _store, and appends a refresher lambda to _refreshers that
 * redraws the control from the store. _refresh runs all refreshers in the order they were added:
 * once at the end of construction, and again whenever the provider emits changed. That is why
 * every row must be built before the first call. Native dialog answers arrive through short-lived
 * TaskWatchers, and refusals or failures appear in a message box or in the error label at the top.
 */
#include "pages/settings/SettingsPage.h"

#include "core/TaskWatcher.h"
#include "core/platform/NativeFileDialog.h"
#include "models/AudioCodec.h"
#include "models/ContainerFormat.h"
#include "models/EncodingPreset.h"
#include "models/HardwareAccel.h"
#include "models/Limits.h"
#include "models/ThemeMode.h"
#include "models/VideoCodec.h"
#include "pages/settings/DependencySettingsPanel.h"
#include "pages/settings/SettingsRow.h"
#include "pages/settings/SettingsSection.h"
#include "providers/ToolPanelProvider.h"
#include "services/SettingsStore.h"
#include "widgets/common/IconButton.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/PlainToolTip.h"
#include "widgets/common/Switch.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/FocusReturn.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <iterator>
#include <tuple>

namespace {

// Pairs a locale code with the name shown for it. The language popup lists entries in table order,
// so a position in kLanguages is also a popup index.
struct Language {
    const char *code;
    const char *name;
};

// Names in their own language, as a language menu shows them.
constexpr Language kLanguages[] = {{"ko", "한국어"}, {"en", "English"}, {"ja", "日本語"}};

// Text for the theme row's description. The system mode, and any value the switch does not list,
// falls through to the "follow the system" text.
QString themeDescription(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light: return QCoreApplication::translate("SettingsPage", "밝은 모드");
    case ThemeMode::dark: return QCoreApplication::translate("SettingsPage", "어두운 모드");
    case ThemeMode::system: break;
    }
    return QCoreApplication::translate("SettingsPage", "시스템 설정에 따름");
}

} // namespace

// The tool panel provider is parented to the page, so it lives as long as the page. The error
// label starts hidden and sits first in the column.
SettingsPage::SettingsPage(SettingsProvider &settings, DependencyManager *tools, NativeFileDialog *fileDialog,
                           QWidget *parent)
    : QWidget(parent), _settings(settings), _fileDialog(fileDialog),
      _toolPanel(new ToolPanelProvider(tools, settings, this)), _errorLabel(new PlainLabel(this))
{
    setObjectName(QStringLiteral("settingsScreen"));

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("settingsContent"));
    // Caps the column width; the stretches added below centre the column when the window is wider.
    content->setMaximumWidth(ThemeMetrics::settingsColumnWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(ThemeMetrics::spacingXl, ThemeMetrics::spacingXl, ThemeMetrics::spacingXl,
                               ThemeMetrics::spacingXl);
    column->setSpacing(ThemeMetrics::spacingXl);

    _errorLabel->setObjectName(QStringLiteral("settingsError"));
    _errorLabel->setProperty("role", QStringLiteral("error"));
    _errorLabel->setWordWrap(true);
    _errorLabel->hide();
    column->addWidget(_errorLabel);

    // Sections are added in screen order: general, required tools, encoding, paths, notifications,
    // about. Each _add call also registers that section's refreshers.
    _addGeneral(column);
    auto *toolSection = new SettingsSection(QStringLiteral("build"), tr("필수 도구 (FFmpeg / yt-dlp)"), content);
    toolSection->setObjectName(QStringLiteral("toolsSection"));
    // The tools section takes its content from the tool panel provider and registers no refresher
    // on this page.
    toolSection->addWidget(new DependencySettingsPanel(*_toolPanel, toolSection));
    column->addWidget(toolSection);
    _addEncoding(column);
    _addPaths(column);
    _addNotifications(column);
    _addAbout(column);
    // The trailing stretch keeps the sections packed at the top when the window is taller than the
    // content.
    column->addStretch(1);

    // The column keeps a readable width and stays centred on a wide window.
    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(1);
    // With stretch factors 1, 100 and 1, nearly all spare width goes to the content until it
    // reaches its maximum width. After that the two side stretches share the rest equally, which
    // centres the column.
    centring->addWidget(content, 100);
    centring->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setAccessibleName(tr("설정"));
    // The centred widget follows the viewport width, and with the horizontal bar off the column
    // never scrolls sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(centred);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Every change notification redraws all rows, whichever setting changed.
    connect(&_settings, &SettingsProvider::changed, this, &SettingsPage::_refresh);
    // Rows are created with no state of their own; this first pass fills every control from the
    // store.
    _refresh();
}

QString SettingsPage::languageName(const QString &code)
{
    // Linear search of the table. A code not in it, for example "fr", comes back unchanged as
    // "fr".
    for (const Language &language : kLanguages) {
        if (code == QLatin1String(language.code))
            return QString::fromUtf8(language.name);
    }
    return code;
}

void SettingsPage::_addGeneral(QLayout *column)
{
    auto *section = new SettingsSection(QStringLiteral("tune"), tr("일반"));
    section->setObjectName(QStringLiteral("generalSection"));
    SettingsStore &store = _settings.settings();

    // The list order is system, light, dark, and the chosen index is cast straight to ThemeMode,
    // so this order must match the enum's values.
    const QStringList themes{tr("시스템 설정"), tr("밝은 모드"), tr("어두운 모드")};
    _popupRow(section, QStringLiteral("palette"), tr("테마"), QStringLiteral("theme"), themes,
              [&store] { return enumIndex(store.themeMode()); },
              [&store] { return themeDescription(store.themeMode()); },
              [this, &store](int index) { _store(store.setThemeMode(static_cast<ThemeMode>(index))); });

    QStringList languages;
    for (const Language &language : kLanguages)
        languages << QString::fromUtf8(language.name);
    // If the stored locale is not in kLanguages, the current index is -1. That leaves the popup
    // with no selection, while the description falls back to the raw code.
    _popupRow(section, QStringLiteral("language"), tr("언어"), QStringLiteral("language"), languages,
              [&store] {
                  // Returns the stored locale's position in kLanguages, which equals its popup
                  // position because the items were built from the same table.
                  for (int i = 0; i < int(std::size(kLanguages)); ++i) {
                      if (store.locale() == QLatin1String(kLanguages[i].code))
                          return i;
                  }
                  return -1;
              },
              [&store] { return languageName(store.locale()); },
              [this, &store](int index) { _store(store.setLocale(QString::fromLatin1(kLanguages[index].code))); });

    // The slider spans the task bounds from Limits. The description uses tr's %n plural form, so a
    // value of 3 is shown through the translation of "%n개" for n = 3.
    _sliderRow(section, QStringLiteral("speed"), tr("최대 동시 작업 수"), QStringLiteral("maxConcurrent"),
               Limits::kMinConcurrentTasks, Limits::kMaxConcurrentTasks, [&store] { return store.maxConcurrentTasks(); },
               [](int value) { return tr("%n개", nullptr, value); },
               [this, &store](int value) { _store(store.setMaxConcurrentTasks(value)); });
    column->addWidget(section);
}

template<typename E>
SettingsRow *SettingsPage::_enumRow(SettingsSection *section, const QString &icon, const QString &title,
                                    const QString &name, std::function<E()> current,
                                    std::function<QCoro::Task<>(E)> store)
{
    // Members in their stored order, by display name.
    QStringList items;
    // enumValues sets the popup order. The chosen index is cast straight back to E, so item i must
    // stand for static_cast<E>(i), and enumIndex must give the same position for the current
    // value.
    for (E value : enumValues<E>())
        items << displayName(value);
    // The store callback hands the write task to _store, which watches it and reports a failure.
    return _popupRow(section, icon, title, name, items, [current] { return enumIndex(current()); },
                     [current] { return displayName(current()); },
                     [this, store](int index) { _store(store(static_cast<E>(index))); });
}

void SettingsPage::_addEncoding(QLayout *column)
{
    auto *section = new SettingsSection(QStringLiteral("movie"), tr("인코딩"));
    section->setObjectName(QStringLiteral("encodingSection"));
    SettingsStore &store = _settings.settings();
    // The lambdas below capture a raw pointer to the store, so the store must outlive every row
    // and refresher on this page.
    SettingsStore *s = &store;

    _switchRow(section, QStringLiteral("memory"), tr("GPU 가속 사용"), tr("하드웨어 인코더/디코더 사용"),
               QStringLiteral("useGpu"), [s] { return s->useGpuAccel(); },
               [this, s](bool on) { _store(s->setUseGpuAccel(on)); });
    // The hardware row registers its own refresher first; the visibility refresher appended next
    // runs after it on each refresh.
    SettingsRow *hardware = _hardwareRow(section);
    // The family matters only while hardware acceleration is on.
    _refreshers << [hardware, s] { hardware->setVisible(s->useGpuAccel()); };
    _enumRow<VideoCodec>(section, QStringLiteral("videocam"), tr("기본 비디오 코덱"), QStringLiteral("videoCodec"),
                         [s] { return s->defaultVideoCodec(); },
                         [s](VideoCodec value) { return s->setDefaultVideoCodec(value); });
    _enumRow<AudioCodec>(section, QStringLiteral("volume_up"), tr("기본 오디오 코덱"), QStringLiteral("audioCodec"),
                         [s] { return s->defaultAudioCodec(); },
                         [s](AudioCodec value) { return s->setDefaultAudioCodec(value); });
    _enumRow<ContainerFormat>(section, QStringLiteral("video_file"), tr("기본 출력 포맷"), QStringLiteral("container"),
                              [s] { return s->defaultContainerFormat(); },
                              [s](ContainerFormat value) { return s->setDefaultContainerFormat(value); });
    // The CRF description repeats the value: 23, for example, gives "23 (낮을수록 고품질)" in the
    // translated wording.
    _sliderRow(section, QStringLiteral("tune"), tr("기본 CRF 값"), QStringLiteral("crf"), Limits::kMinCrf, Limits::kMaxCrf,
               [s] { return s->defaultCrf(); }, [](int value) { return tr("%1 (낮을수록 고품질)").arg(value); },
               [this, s](int value) { _store(s->setDefaultCrf(value)); });
    _enumRow<EncodingPreset>(section, QStringLiteral("speed"), tr("기본 인코딩 속도"), QStringLiteral("encodingPreset"),
                             [s] { return s->defaultEncodingPreset(); },
                             [s](EncodingPreset value) { return s->setDefaultEncodingPreset(value); });
    _switchRow(section, QStringLiteral("replay"), tr("기본 2-pass 인코딩"), tr("더 좋은 품질, 시간 2배"),
               QStringLiteral("twoPass"), [s] { return s->defaultTwoPass(); },
               [this, s](bool on) { _store(s->setDefaultTwoPass(on)); });
    column->addWidget(section);
}

void SettingsPage::_addPaths(QLayout *column)
{
    auto *section = new SettingsSection(QStringLiteral("folder"), tr("경로"));
    section->setObjectName(QStringLiteral("pathsSection"));
    SettingsStore *s = &_settings.settings();
    using Tool = SettingsProvider::CustomTool;

    // Clearing writes std::nullopt, after which the store reports no path and the row shows its
    // unset text.
    _pathRow(section, QStringLiteral("folder_open"), tr("기본 출력 폴더"), QStringLiteral("outputDirectory"),
             tr("원본 파일과 같은 위치"), tr("폴더 선택"), [s] { return s->defaultOutputDirectory(); },
             [this, s] { _store(s->setDefaultOutputDirectory(std::nullopt)); },
             [this] { _chooseOutputDirectory(); });
    // Tool paths are cleared and set through the provider rather than through the store directly,
    // with the tool named by CustomTool.
    _pathRow(section, QStringLiteral("smart_display"), tr("FFmpeg 경로"), QStringLiteral("ffmpegPath"), tr("자동 감지"),
             tr("파일 선택"), [s] { return s->customFFmpegPath(); },
             [this] { _store(_settings.setCustomToolPath(Tool::ffmpeg, std::nullopt)); },
             [this] { _chooseTool(Tool::ffmpeg); });
    _pathRow(section, QStringLiteral("cloud_download"), tr("yt-dlp 경로"), QStringLiteral("ytDlpPath"), tr("자동 감지"),
             tr("파일 선택"), [s] { return s->customYtDlpPath(); },
             [this] { _store(_settings.setCustomToolPath(Tool::ytDlp, std::nullopt)); },
             [this] { _chooseTool(Tool::ytDlp); });
    column->addWidget(section);
}

void SettingsPage::_addNotifications(QLayout *column)
{
    auto *section = new SettingsSection(QStringLiteral("notifications"), tr("알림"));
    section->setObjectName(QStringLiteral("notificationsSection"));
    SettingsStore *s = &_settings.settings();
    // Each of the three switches maps to one boolean in the store and is written on every toggle.
    _switchRow(section, QStringLiteral("notifications"), tr("완료 시 알림"), tr("작업 완료 시 시스템 알림 표시"),
               QStringLiteral("notify"), [s] { return s->notifyOnComplete(); },
               [this, s](bool on) { _store(s->setNotifyOnComplete(on)); });
    _switchRow(section, QStringLiteral("volume_up"), tr("완료 시 소리"), tr("작업 완료 시 효과음 재생"),
               QStringLiteral("sound"), [s] { return s->soundOnComplete(); },
               [this, s](bool on) { _store(s->setSoundOnComplete(on)); });
    _switchRow(section, QStringLiteral("folder_open"), tr("완료 후 폴더 열기"), tr("작업 완료 시 출력 폴더 자동 열기"),
               QStringLiteral("openFolder"), [s] { return s->openFolderOnComplete(); },
               [this, s](bool on) { _store(s->setOpenFolderOnComplete(on)); });
    column->addWidget(section);
}

void SettingsPage::_addAbout(QLayout *column)
{
    auto *section = new SettingsSection(QStringLiteral("info"), tr("정보"));
    section->setObjectName(QStringLiteral("aboutSection"));
    // The about rows are fixed text with no refresher, so they never change after construction.
    auto *app = section->addRow(new SettingsRow(QStringLiteral("info"), QStringLiteral("Virelta Pro")));
    app->setObjectName(QStringLiteral("versionRow"));
    // VIRELTA_VERSION must expand to a string literal, since QStringLiteral takes it directly.
    app->setDescription(tr("버전 %1").arg(QStringLiteral(VIRELTA_VERSION)));
    // The licence rows carry no link: there is nothing for one to open.
    auto *ffmpeg = section->addRow(new SettingsRow(QStringLiteral("smart_display"), QStringLiteral("FFmpeg")));
    ffmpeg->setObjectName(QStringLiteral("ffmpegLicenceRow"));
    ffmpeg->setDescription(tr("GPL 라이선스"));
    auto *ytDlp = section->addRow(new SettingsRow(QStringLiteral("cloud_download"), QStringLiteral("yt-dlp")));
    ytDlp->setObjectName(QStringLiteral("ytDlpLicenceRow"));
    ytDlp->setDescription(tr("Unlicense"));
    auto *logs = section->addRow(new SettingsRow(QStringLiteral("history"), tr("로그")));
    logs->setObjectName(QStringLiteral("logsRow"));
    logs->setDescription(tr("변환, 다운로드, 플러그인 작업의 기록"));
    auto *show = new QPushButton(tr("로그 보기"));
    show->setObjectName(QStringLiteral("showLogsButton"));
    // The button's click is forwarded as logsRequested; the page does nothing else with it.
    connect(show, &QPushButton::clicked, this, &SettingsPage::logsRequested);
    logs->addControl(show);
    column->addWidget(section);
}

std::pair<SettingsRow *, QComboBox *> SettingsPage::_addPopup(SettingsSection *section, const QString &icon,
                                                              const QString &title, const QString &name)
{
    auto *row = section->addRow(new SettingsRow(icon, title));
    // Object names are built from name, so "theme" yields "themeRow" and "themePopup".
    row->setObjectName(name + QStringLiteral("Row"));
    auto *popup = new QComboBox;
    popup->setObjectName(name + QStringLiteral("Popup"));
    popup->setAccessibleName(title);
    popup->setMinimumWidth(ThemeMetrics::settingsControlWidth);
    row->addControl(popup);
    return {row, popup};
}

SettingsRow *SettingsPage::_hardwareRow(SettingsSection *section)
{
    SettingsStore *s = &_settings.settings();
    // Named pointers, not structured bindings: lambdas capture them (clang 14 cannot capture bindings).
    SettingsRow *row = nullptr;
    QComboBox *popup = nullptr;
    std::tie(row, popup) = _addPopup(section, QStringLiteral("bolt"), tr("선호 하드웨어 가속"), QStringLiteral("hwAccel"));
    // Reads the family from the item's data, not from the index, because the list of offered
    // families can change between refreshes.
    connect(popup, &QComboBox::activated, this, [this, s, popup](int index) {
        _store(s->setPreferredHwAccel(HardwareAccel(popup->itemData(index).toInt())));
    });
    _refreshers << [this, row, popup, s] {
        // The blocker keeps the clear, the adds and the index change below from emitting signals
        // while the popup is reset.
        const QSignalBlocker block(popup);
        // "없음" and the families a test encode proved here, in their stored order.
        QList<HardwareAccel> offered;
        // "없음" is always the first item, so index 0 is the fallback when the stored family is not
        // offered.
        offered << HardwareAccel::none << _settings.verifiedHardwareFamilies();
        QList<HardwareAccel> shown;
        // Rebuilds the list currently in the popup from the item data, so it can be compared with
        // what should be offered.
        for (int i = 0; i < popup->count(); ++i)
            shown << HardwareAccel(popup->itemData(i).toInt());
        // Rebuilt only when the families change: rebuilding closes an open popup.
        if (shown != offered) {
            popup->clear();
            for (HardwareAccel family : std::as_const(offered))
                popup->addItem(displayName(family), int(family));
        }
        // A stored family that is not proven stays stored (the hardware may come back), but is
        // not used: the popup shows "없음" and the line says why.
        const HardwareAccel preferred = s->preferredHwAccel();
        // Suppose two families are offered, none and one proven family, and the stored family is
        // not proven. findData returns -1, the popup selects index 0 ("없음"), and the description
        // shows that family's name followed by the not-confirmed note.
        const int at = popup->findData(int(preferred));
        popup->setCurrentIndex(at >= 0 ? at : 0);
        row->setDescription(at >= 0 ? displayName(preferred)
                                    : tr("%1 (이 컴퓨터에서 확인되지 않음)").arg(displayName(preferred)));
    };
    return row;
}

SettingsRow *SettingsPage::_popupRow(SettingsSection *section, const QString &icon, const QString &title,
                                     const QString &name, const QStringList &items, std::function<int()> current,
                                     std::function<QString()> description, std::function<void(int)> chosen)
{
    SettingsRow *row = nullptr;
    QComboBox *popup = nullptr;
    std::tie(row, popup) = _addPopup(section, icon, title, name);
    popup->addItems(items);
    // Only user activation reaches chosen; activated is not emitted when the refresher sets the
    // index.
    connect(popup, &QComboBox::activated, this, [chosen](int index) { chosen(index); });
    _refreshers << [row, popup, current, description] {
        const QSignalBlocker block(popup);
        // A value of -1 is accepted here and clears the selection, which the language row relies
        // on.
        popup->setCurrentIndex(current());
        row->setDescription(description());
    };
    return row;
}

SettingsRow *SettingsPage::_switchRow(SettingsSection *section, const QString &icon, const QString &title,
                                      const QString &description, const QString &name, std::function<bool()> current,
                                      std::function<void(bool)> changed)
{
    auto *row = section->addRow(new SettingsRow(icon, title));
    row->setObjectName(name + QStringLiteral("Row"));
    row->setDescription(description);
    auto *toggle = new Switch;
    toggle->setObjectName(name + QStringLiteral("Switch"));
    toggle->setText(title);
    row->addControl(toggle);
    // Every toggle is written immediately. The blocker in the refresher stops setChecked from
    // calling this back with the stored value.
    connect(toggle, &Switch::toggled, this, [changed](bool on) { changed(on); });
    _refreshers << [toggle, current] {
        const QSignalBlocker block(toggle);
        toggle->setChecked(current());
    };
    return row;
}

SettingsRow *SettingsPage::_sliderRow(SettingsSection *section, const QString &icon, const QString &title,
                                      const QString &name, int minimum, int maximum, std::function<int()> current,
                                      std::function<QString(int)> description, std::function<void(int)> moved)
{
    auto *row = section->addRow(new SettingsRow(icon, title));
    row->setObjectName(name + QStringLiteral("Row"));
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(name + QStringLiteral("Slider"));
    slider->setAccessibleName(title);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setFixedWidth(ThemeMetrics::settingsControlWidth);
    auto *value = new PlainLabel;
    value->setObjectName(name + QStringLiteral("Value"));
    value->setProperty("role", QStringLiteral("number"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFixedWidth(32);
    row->addControl(slider);
    row->addControl(value);
    // Every movement is stored, as the user drags.
    connect(slider, &QSlider::valueChanged, this, [value, moved](int v) {
        value->setNum(v);
        moved(v);
    });
    _refreshers << [row, slider, value, current, description] {
        // current is read once and that value feeds the slider, the label and the description, so
        // all three agree.
        const int v = current();
        const QSignalBlocker block(slider);
        slider->setValue(v);
        value->setNum(v);
        row->setDescription(description(v));
    };
    return row;
}

SettingsRow *SettingsPage::_pathRow(SettingsSection *section, const QString &icon, const QString &title,
                                    const QString &name, const QString &unset, const QString &chooseText,
                                    std::function<std::optional<QString>()> current, std::function<void()> clear,
                                    std::function<void()> choose)
{
    auto *row = section->addRow(new SettingsRow(icon, title));
    row->setObjectName(name + QStringLiteral("Row"));
    auto *clearButton = new IconButton(QStringLiteral("close"), tr("지우기"));
    clearButton->setObjectName(name + QStringLiteral("Clear"));
    auto *chooseButton = new QPushButton(chooseText);
    chooseButton->setObjectName(name + QStringLiteral("Choose"));
    row->addControl(clearButton);
    row->addControl(chooseButton);
    connect(clearButton, &QToolButton::clicked, this, [clear] { clear(); });
    connect(chooseButton, &QPushButton::clicked, this, [choose] { choose(); });
    // When current returns nullopt, the row shows the unset text, the tooltip is empty, and the
    // clear button is hidden.
    _refreshers << [row, clearButton, current, unset] {
        const std::optional<QString> path = current();
        row->setDescription(path.value_or(unset));
        row->descriptionLabel()->setToolTip(PlainToolTip::of(path.value_or(QString())));
        clearButton->setVisible(path.has_value());
    };
    return row;
}

void SettingsPage::_chooseOutputDirectory()
{
    // Without a native dialog the button only shows a notice and writes nothing.
    if (!_fileDialog) {
        _showNotice(tr("준비 중"), tr("디렉토리 선택 기능은 추후 구현됩니다"));
        return;
    }
    _dialogWatcher(tr("폴더를 선택하지 못했습니다"))->watch<std::optional<QString>>(_fileDialog->pickDirectory(), [this](const std::optional<QString> &folder) {
        // An empty optional ends quietly, with no notice and no write.
        if (!folder)
            return;
        // A folder that cannot take a file is refused at once, not when a conversion fails.
        if (const std::optional<QString> refusal = SettingsProvider::outputFolderRefusal(*folder)) {
            _showNotice(tr("기본 출력 폴더"), *refusal);
            return;
        }
        _store(_settings.settings().setDefaultOutputDirectory(*folder));
    });
}

void SettingsPage::_chooseTool(SettingsProvider::CustomTool tool)
{
    if (!_fileDialog) {
        _showNotice(tr("준비 중"), tr("파일 선택 기능은 추후 구현됩니다"));
        return;
    }
    _dialogWatcher(tr("파일을 선택하지 못했습니다"))->watch<std::optional<QStringList>>(
        _fileDialog->pickFiles(QStringList()), [this, tool](const std::optional<QStringList> &paths) {
            if (!paths || paths->isEmpty())
                return;
            const QString path = paths->first();
            // An empty refusal string means the file is accepted.
            const QString refusal = SettingsProvider::customToolRefusal(path);
            if (!refusal.isEmpty()) {
                _showNotice(tr("이 파일은 사용할 수 없습니다"), refusal);
                return;
            }
            _store(_settings.setCustomToolPath(tool, path));
        });
}

TaskWatcher *SettingsPage::_dialogWatcher(const QString &failureTitle)
{
    // The watcher is parented to the page, so an unfinished watcher goes away with it. Each
    // outcome schedules deleteLater, so a watcher lives for one dialog.
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    // The failure handler uses the page as its context, so the connection is dropped if the page
    // is destroyed first.
    connect(watcher, &TaskWatcher::failed, this, [this, watcher, failureTitle](const QString &reason) {
        watcher->deleteLater();
        _showNotice(failureTitle, reason);
    });
    return watcher;
}

void SettingsPage::_showNotice(const QString &title, const QString &text)
{
    // NoButton plus the single accept button added below leave the notice with exactly one "확인"
    // button.
    auto *notice = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::NoButton, this);
    notice->setObjectName(QStringLiteral("settingsNotice"));
    // Plain text makes a path or reason that contains markup-like characters show literally.
    notice->setTextFormat(Qt::PlainText);
    notice->addButton(tr("확인"), QMessageBox::AcceptRole);
    // WA_DeleteOnClose frees the box when it closes. open() shows it window-modal and returns at
    // once, so callers carry on without waiting.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    FocusReturn::after(notice);
    notice->open();
}

void SettingsPage::_store(QCoro::Task<> write)
{
    // Hiding the label first clears an earlier failure's message as soon as a new write starts;
    // the label reappears only if this write fails too.
    _errorLabel->hide();
    TaskWatcher::start(this, std::move(write), [this](const QString &reason) {
        _errorLabel->setText(tr("설정을 저장하지 못했습니다: %1").arg(reason));
        _errorLabel->show();
    });
}

void SettingsPage::_refresh()
{
    // as_const avoids detaching the list while iterating. Refreshers run in registration order, so
    // later ones, such as the hardware row's visibility, see the state earlier ones set.
    for (const Refresh &refresh : std::as_const(_refreshers))
        refresh();
}
