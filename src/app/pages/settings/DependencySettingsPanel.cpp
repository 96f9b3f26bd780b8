/*
 * Shows whether two external tools are present and offers to install them, through
 * ToolPanelProvider. A busy box sits on top, followed by one row per tool with a mark, a path and
 * a button. The provider's changed signal runs _refresh, which rereads the install state, progress
 * and availability and updates every widget. installationFailed opens a warning that does not
 * block. Each show starts a new availability check.
 */
#include "pages/settings/DependencySettingsPanel.h"

#include "core/TaskWatcher.h"
#include "providers/ToolPanelProvider.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/FocusReturn.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

// The busy box's children are parented to _busyBox in the initializer list, which works because
// _busyBox is declared before them.
DependencySettingsPanel::DependencySettingsPanel(ToolPanelProvider &state, QWidget *parent)
    : QWidget(parent), _state(state), _busyBox(new QFrame(this)), _statusLabel(new PlainLabel(_busyBox)),
      _progressBar(new QProgressBar(_busyBox)), _spinner(new Spinner(16, _busyBox))
{
    setObjectName(QStringLiteral("dependencySettingsPanel"));

    _busyBox->setObjectName(QStringLiteral("toolPanelBusyBox"));
    _busyBox->setProperty("surface", QStringLiteral("accentFaint"));
    _busyBox->setAttribute(Qt::WA_StyledBackground);
    _statusLabel->setObjectName(QStringLiteral("toolPanelStatus"));
    _progressBar->setObjectName(QStringLiteral("toolPanelProgress"));
    // The provider's 0..1 fraction is shown on a 0..100 scale; see _refresh.
    _progressBar->setRange(0, 100);
    _progressBar->setTextVisible(false);
    _spinner->setObjectName(QStringLiteral("toolPanelSpinner"));
    auto *statusLine = new QHBoxLayout;
    statusLine->setSpacing(ThemeMetrics::spacingS);
    statusLine->addWidget(_spinner);
    statusLine->addWidget(_statusLabel, 1);
    auto *busy = new QVBoxLayout(_busyBox);
    busy->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingS, ThemeMetrics::spacingM, ThemeMetrics::spacingM);
    busy->setSpacing(ThemeMetrics::spacingS);
    busy->addLayout(statusLine);
    busy->addWidget(_progressBar);

    auto *line = new QFrame(this);
    line->setProperty("divider", true);
    line->setFixedHeight(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, ThemeMetrics::spacingS, 0, ThemeMetrics::spacingS);
    layout->setSpacing(ThemeMetrics::spacingS);
    layout->addWidget(_busyBox);
    // _makeToolRow fills _ffmpeg's and _ytDlp's pointers, and the connects below need them, so the
    // rows must be built first.
    layout->addWidget(_makeToolRow(QStringLiteral("FFmpeg"), QStringLiteral("ffmpeg"), _ffmpeg));
    layout->addWidget(line);
    layout->addWidget(_makeToolRow(QStringLiteral("yt-dlp"), QStringLiteral("ytDlp"), _ytDlp));

    // Both buttons share one lambda, which hands the provider's install task to TaskWatcher with
    // this panel as its context.
    auto install = [this](ToolPanelProvider::Tool tool) { TaskWatcher::start(this, _state.install(tool)); };
    connect(_ffmpeg.button, &QPushButton::clicked, this, [install] { install(ToolPanelProvider::Tool::ffmpeg); });
    connect(_ytDlp.button, &QPushButton::clicked, this, [install] { install(ToolPanelProvider::Tool::ytDlp); });
    connect(&_state, &ToolPanelProvider::changed, this, &DependencySettingsPanel::_refresh);
    connect(&_state, &ToolPanelProvider::installationFailed, this, &DependencySettingsPanel::_showFailure);
    // Fills the widgets once before any signal arrives. Availability may still be empty then, so
    // the rows claim nothing.
    _refresh();
}

QWidget *DependencySettingsPanel::_makeToolRow(const QString &name, const QString &key, ToolRow &row)
{
    auto *box = new QWidget(this);
    // The key prefixes every child's object name, for example "ffmpegToolRow", "ffmpegMark" and
    // "ffmpegButton".
    box->setObjectName(key + QStringLiteral("ToolRow"));
    auto *title = new PlainLabel(name, box);
    title->setProperty("role", QStringLiteral("rowTitle"));
    // Starts as a success check; _showRow switches the icon and role when the tool is missing.
    row.mark = new IconLabel(QStringLiteral("check_circle"), ThemeMetrics::iconSmall, ThemeColors::Role::success, box);
    row.mark->setObjectName(key + QStringLiteral("Mark"));
    row.missing = new PlainLabel(tr("설치 필요"), box);
    row.missing->setObjectName(key + QStringLiteral("Missing"));
    row.missing->setProperty("role", QStringLiteral("error"));
    row.path = new ElidedLabel(QString(), box);
    row.path->setObjectName(key + QStringLiteral("Path"));
    row.path->setProperty("role", QStringLiteral("small"));
    row.button = new QPushButton(box);
    row.button->setObjectName(key + QStringLiteral("Button"));

    auto *heading = new QHBoxLayout;
    heading->setSpacing(ThemeMetrics::spacingS);
    heading->addWidget(title);
    heading->addWidget(row.mark);
    heading->addWidget(row.missing);
    heading->addStretch(1);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addLayout(heading);
    texts->addWidget(row.path);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(ThemeMetrics::spacingXs, ThemeMetrics::spacingXs, ThemeMetrics::spacingXs,
                               ThemeMetrics::spacingXs);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addLayout(texts, 1);
    // The button is centred vertically against the two-line text column, which takes all the spare
    // width.
    layout->addWidget(row.button, 0, Qt::AlignVCenter);
    return box;
}

void DependencySettingsPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs on every show, not only the first, so the rows follow the latest check.
    TaskWatcher::start(this, _state.checkAvailability());
}

void DependencySettingsPanel::_refresh()
{
    const bool installing = _state.isInstalling();
    _busyBox->setVisible(installing);
    // When the provider gives no message, the status reads the generic "처리 중...".
    _statusLabel->setText(_state.statusMessage().value_or(tr("처리 중...")));
    const std::optional<double> progress = _state.installProgress();
    // Known progress shows the bar. While installing with unknown progress, the spinner shows
    // instead.
    _progressBar->setVisible(progress.has_value());
    _spinner->setVisible(installing && !progress);
    if (progress)
        _progressBar->setValue(static_cast<int>(std::lround(*progress * 100)));

    const std::optional<BinaryAvailability> &availability = _state.availability();
    // A row gets nullopt both when the tool is missing and before any check; the third argument
    // tells these two cases apart.
    _showRow(_ffmpeg, availability ? availability->ffmpeg : std::nullopt, availability.has_value());
    _showRow(_ytDlp, availability ? availability->ytDlp : std::nullopt, availability.has_value());
    // Both buttons stay disabled while any installation runs.
    _ffmpeg.button->setEnabled(!installing);
    _ytDlp.button->setEnabled(!installing);
}

void DependencySettingsPanel::_showRow(ToolRow &row, const std::optional<QString> &path, bool known)
{
    const bool found = path.has_value();
    row.mark->setIconName(found ? QStringLiteral("check_circle") : QStringLiteral("warning"));
    row.mark->setRole(found ? ThemeColors::Role::success : ThemeColors::Role::error);
    // Before the first look-up nothing is claimed either way.
    row.mark->setVisible(known);
    row.missing->setVisible(known && !found);
    row.path->setText(found ? *path : tr("설치되지 않음"));
    row.button->setText(found ? tr("재설치") : tr("다운로드"));
    // Only a tool known to be missing gets the "primary" property. The style reads it only when
    // polishing, so the button is unpolished and polished again to pick up the change.
    row.button->setProperty("primary", known && !found);
    row.button->style()->unpolish(row.button);
    row.button->style()->polish(row.button);
}

void DependencySettingsPanel::_showFailure(const QString &title, const QString &message, const QString &detail)
{
    // Opened with open() rather than exec(), so it does not block. WA_DeleteOnClose frees it once
    // dismissed.
    auto *alert = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::NoButton, this);
    alert->setObjectName(QStringLiteral("toolInstallFailedAlert"));
    // Plain text, so markup in the message is shown as written.
    alert->setTextFormat(Qt::PlainText);
    // The tool's own words, behind the box's "자세히" button.
    alert->setDetailedText(detail);
    alert->addButton(tr("확인"), QMessageBox::AcceptRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    FocusReturn::after(alert);
    alert->open();
}
