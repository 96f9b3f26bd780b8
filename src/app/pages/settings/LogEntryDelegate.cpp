/*
 * Draws each log record as two or three lines. The first line holds a bold coloured level, then
 * the time and category in small type. The message is elided to one line, and the file path
 * follows in small type when there is one. sizeHint and paint use the same padding, gap and fonts,
 * so a height change in one must be matched in the other. levelText and categoryText also label
 * the dialog's filter boxes.
 */
#include "pages/settings/LogEntryDelegate.h"

#include "models/LogCategory.h"
#include "models/LogLevel.h"
#include "providers/LogListModel.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QPainter>

namespace {

// Inset on all four sides of a record.
constexpr int kPad = ThemeMetrics::spacingM;
constexpr int kLineGap = 3;

QColor levelColour(const ThemeColors &colors, const QString &level)
{
    if (level == enumName(LogLevel::error))
        return colors.error;
    if (level == enumName(LogLevel::warning))
        return colors.warning;
    if (level == enumName(LogLevel::success))
        return colors.success;
    if (level == enumName(LogLevel::info))
        return colors.accent;
    // Debug and any unrecognised level are drawn muted.
    return colors.muted;
}

QFont smallFont(const QFont &base)
{
    QFont font = base;
    font.setPixelSize(ThemeMetrics::fontSmall);
    return font;
}

} // namespace

QString LogEntryDelegate::levelText(const QString &level)
{
    // Indexed by enumIndex, so this list must keep the enum's order and length. QT_TRANSLATE_NOOP
    // only marks the strings for extraction, and tr() translates them at call time.
    static const char *const names[] = {QT_TRANSLATE_NOOP("LogEntryDelegate", "디버그"),
                                        QT_TRANSLATE_NOOP("LogEntryDelegate", "정보"),
                                        QT_TRANSLATE_NOOP("LogEntryDelegate", "경고"),
                                        QT_TRANSLATE_NOOP("LogEntryDelegate", "오류"),
                                        QT_TRANSLATE_NOOP("LogEntryDelegate", "성공")};
    const std::optional<LogLevel> value = enumFromName<LogLevel>(level);
    // A name that does not parse is returned unchanged.
    return value ? tr(names[enumIndex(*value)]) : level;
}

QString LogEntryDelegate::categoryText(const QString &category)
{
    // The two tool names are not marked for translation, so tr() finds no entry for them and
    // returns them as written.
    static const char *const names[] = {QT_TRANSLATE_NOOP("LogEntryDelegate", "시스템"), "FFmpeg", "yt-dlp",
                                        QT_TRANSLATE_NOOP("LogEntryDelegate", "화면"),
                                        QT_TRANSLATE_NOOP("LogEntryDelegate", "파일"),
                                        QT_TRANSLATE_NOOP("LogEntryDelegate", "네트워크"),
                                        QT_TRANSLATE_NOOP("LogEntryDelegate", "플러그인")};
    const std::optional<LogCategory> value = enumFromName<LogCategory>(category);
    return value ? tr(names[enumIndex(*value)]) : category;
}

QSize LogEntryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int small = QFontMetrics(smallFont(option.font)).height();
    const int body = option.fontMetrics.height();
    const bool hasFile = !index.data(LogListModel::FilePathRole).toString().isEmpty();
    // Width 0 leaves the width to the view. With a 15 px small line and an 18 px body line, a
    // record with a file is 2·kPad + 15 + 3 + 18 + 3 + 15 high.
    return QSize(0, kPad * 2 + small + kLineGap + body + (hasFile ? kLineGap + small : 0));
}

void LogEntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ThemeColors &colors = ThemeColors::forPalette(option.palette);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Selection takes precedence over hover.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, ThemeColors::over(colors.surface, colors.accentFaint));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, ThemeColors::over(colors.surface, colors.hoverOverlay));
    // A thin line under each record.
    painter->setPen(colors.border);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    const QRect area = option.rect.adjusted(kPad, kPad, -kPad, -kPad);
    const QFont small = smallFont(option.font);
    const QFontMetrics smallMetrics(small);
    int y = area.top();

    // Level, time, category.
    const QString level = index.data(LogListModel::LevelRole).toString();
    QFont levelFont = small;
    levelFont.setBold(true);
    painter->setFont(levelFont);
    painter->setPen(levelColour(colors, level));
    const QString levelLabel = levelText(level);
    // Measured with the bold font that draws the level, so the meta text starts right after it.
    const int levelWidth = QFontMetrics(levelFont).horizontalAdvance(levelLabel);
    painter->drawText(QRect(area.left(), y, levelWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, levelLabel);
    painter->setFont(small);
    painter->setPen(colors.muted);
    // The day in the order of the language chosen; the time keeps its seconds, which a log is read by.
    const QDateTime when = index.data(LogListModel::TimestampRole).toDateTime();
    const QString time =
        QLocale().toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm:ss"));
    const QString meta = time + QStringLiteral("  ·  ") + categoryText(index.data(LogListModel::CategoryRole).toString());
    painter->drawText(QRect(area.left() + levelWidth + ThemeMetrics::spacingS, y, area.width() - levelWidth, smallMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, meta);
    y += smallMetrics.height() + kLineGap;

    // Message.
    painter->setFont(option.font);
    painter->setPen(colors.text);
    // The message is kept to one line, with the end cut to fit the inset width.
    const QString message = option.fontMetrics.elidedText(index.data(LogListModel::MessageRole).toString(),
                                                          Qt::ElideRight, area.width());
    painter->drawText(QRect(area.left(), y, area.width(), option.fontMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, message);
    y += option.fontMetrics.height() + kLineGap;

    // The file it concerns.
    const QString file = index.data(LogListModel::FilePathRole).toString();
    // Records without a file draw no third line, matching the shorter height from sizeHint.
    if (!file.isEmpty()) {
        painter->setFont(small);
        painter->setPen(colors.muted);
        painter->drawText(QRect(area.left(), y, area.width(), smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          ElidedLabel::elide(file, smallMetrics, area.width()));
    }
    // Restores the painter's font, pen and render hints for the view's next row.
    painter->restore();
}
