/*
 * Builds the sidebar foot: a heading, an icon, name and status row per tool, an install button, a
 * divider, and a slot layout holding a placeholder until setQueueActivity puts the real line
 * there. setAvailability stores the last availability, so a language change can reapply both the
 * fixed texts and the translated statuses. An empty availability shows both tools as missing and
 * the install button. Each Row is a pair of raw pointers whose widgets this widget owns through Qt
 * parenting.
 */
#include "pages/window/SidebarBottom.h"

#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

SidebarBottom::SidebarBottom(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebarBottom"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingM, ThemeMetrics::spacingL,
                               ThemeMetrics::spacingL);
    layout->setSpacing(ThemeMetrics::spacingS);

    _heading = new PlainLabel(this);
    _heading->setProperty("role", QStringLiteral("small"));
    layout->addWidget(_heading);
    _ffmpeg = addRow(layout, QStringLiteral("FFmpeg"), "ffmpegStatus");
    _ytDlp = addRow(layout, QStringLiteral("yt-dlp"), "ytDlpStatus");

    _install = new QPushButton(this);
    _install->setObjectName(QStringLiteral("sidebarInstall"));
    _install->setProperty("primary", true);
    _install->setCursor(Qt::PointingHandCursor);
    layout->addWidget(_install);
    connect(_install, &QPushButton::clicked, this, &SidebarBottom::installRequested);

    auto *rule = new QFrame(this);
    rule->setProperty("divider", true);
    rule->setFixedHeight(1);
    layout->addSpacing(ThemeMetrics::spacingXs);
    layout->addWidget(rule);
    _activitySlot = new QVBoxLayout;
    _activitySlot->setContentsMargins(0, 0, 0, 0);
    auto *placeholder = new PlainLabel(this);
    placeholder->setObjectName(QStringLiteral("queueActivityPlaceholder"));
    placeholder->setProperty("role", QStringLiteral("small"));
    _activitySlot->addWidget(placeholder);
    layout->addLayout(_activitySlot);

    // _applyTexts fills the translatable labels; setAvailability(nullopt) gives both rows the
    // not-found look and shows the install button until a real availability is known.
    _applyTexts();
    setAvailability(std::nullopt);
}

void SidebarBottom::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        _applyTexts();
        // Re-run with the stored availability because showRow translates the status texts itself.
        setAvailability(_availability);
    }
}

void SidebarBottom::_applyTexts()
{
    _heading->setText(tr("시스템 도구 상태"));
    _install->setText(tr("도구 설치하기"));
}

SidebarBottom::Row SidebarBottom::addRow(QVBoxLayout *layout, const QString &tool, const char *objectName)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(ThemeMetrics::spacingS);
    // The icon starts as "cancel" with the error role, the same look showRow gives a tool that is
    // not found.
    Row row{new IconLabel(QStringLiteral("cancel"), ThemeMetrics::iconSmall, ThemeColors::Role::error, this),
            new PlainLabel(this)};
    row.status->setObjectName(QString::fromLatin1(objectName));
    line->addWidget(row.icon);
    // The tool's name label is not kept and is never translated.
    line->addWidget(new PlainLabel(tool, this));
    line->addStretch(1);
    line->addWidget(row.status);
    layout->addLayout(line);
    return row;
}

void SidebarBottom::showRow(const Row &row, bool found)
{
    row.icon->setIconName(found ? QStringLiteral("check_circle") : QStringLiteral("cancel"));
    row.icon->setRole(found ? ThemeColors::Role::success : ThemeColors::Role::error);
    row.status->setText(found ? tr("설치됨") : tr("미설치"));
    row.status->setProperty("role", found ? QStringLiteral("success") : QStringLiteral("error"));
    // The role property selects style sheet rules; unpolish and polish make the style apply them
    // again, otherwise the label keeps its previous look.
    row.status->style()->unpolish(row.status);
    row.status->style()->polish(row.status);
}

bool SidebarBottom::offersInstall(const std::optional<BinaryAvailability> &availability)
{
    // Example: nullopt gives true; FFmpeg found but yt-dlp missing gives true; both found gives
    // false.
    return !availability || !availability->hasFFmpeg() || !availability->hasYtDlp();
}

void SidebarBottom::setAvailability(const std::optional<BinaryAvailability> &availability)
{
    _availability = availability;
    showRow(_ffmpeg, availability && availability->hasFFmpeg());
    showRow(_ytDlp, availability && availability->hasYtDlp());
    _install->setVisible(offersInstall(availability));
}

void SidebarBottom::setQueueActivity(QWidget *line)
{
    // Empties the slot: on the first call this deletes the placeholder, later calls delete the
    // line set before; takeAt hands each layout item to the caller, so it is deleted too.
    while (QLayoutItem *item = _activitySlot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Reparenting makes this widget the owner, so the line is destroyed with it.
    line->setParent(this);
    _activitySlot->addWidget(line);
}

QString SidebarBottom::ffmpegStatus() const
{
    return _ffmpeg.status->text();
}

QString SidebarBottom::ytDlpStatus() const
{
    return _ytDlp.status->text();
}
