#pragma once

#include "core/process/BinaryAvailability.h"

#include <QWidget>
#include <optional>

class IconLabel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The foot of the sidebar: "시스템 도구 상태" with a row for FFmpeg and one for yt-dlp ("설치됨" or
// "미설치"; both "미설치" until the availability is known), "도구 설치하기" while either is missing
// or not yet known, a rule, and the place of the queue's activity line.
class SidebarBottom : public QWidget {
    Q_OBJECT
public:
    explicit SidebarBottom(QWidget *parent = nullptr);

    void setAvailability(const std::optional<BinaryAvailability> &availability);
    // Whether "도구 설치하기" is offered for this availability.
    static bool offersInstall(const std::optional<BinaryAvailability> &availability);

    // Puts the queue's activity line under the rule (replacing the placeholder; owned here).
    void setQueueActivity(QWidget *line);

    QString ffmpegStatus() const;
    QString ytDlpStatus() const;
    QPushButton *installButton() const { return _install; }

signals:
    void installRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Row {
        IconLabel *icon;
        QLabel *status;
    };
    Row addRow(QVBoxLayout *layout, const QString &tool, const char *objectName);
    static void showRow(const Row &row, bool found);

    void _applyTexts();

    QLabel *_heading;
    std::optional<BinaryAvailability> _availability;
    Row _ffmpeg;
    Row _ytDlp;
    QPushButton *_install;
    QVBoxLayout *_activitySlot;
};
