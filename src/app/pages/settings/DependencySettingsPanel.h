#pragma once

#include <QWidget>
#include <optional>

class ElidedLabel;
class IconLabel;
class QLabel;
class QProgressBar;
class QPushButton;
class Spinner;
class ToolPanelProvider;

// The settings screen's tool panel: whether ffmpeg and yt-dlp were found and where, a button per
// tool that installs it ("다운로드", or "재설치" when found), and while one runs a box with what it
// does. Reads the tools' availability each time it is shown; a failed installation opens an alert.
class DependencySettingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit DependencySettingsPanel(ToolPanelProvider &state, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct ToolRow {
        IconLabel *mark;
        QLabel *missing;
        ElidedLabel *path;
        QPushButton *button;
    };
    QWidget *_makeToolRow(const QString &name, const QString &key, ToolRow &row);
    void _refresh();
    void _showRow(ToolRow &row, const std::optional<QString> &path, bool known);
    void _showFailure(const QString &title, const QString &message, const QString &detail);

    ToolPanelProvider &_state;
    QWidget *_busyBox;
    QLabel *_statusLabel;
    QProgressBar *_progressBar;
    Spinner *_spinner;
    ToolRow _ffmpeg{};
    ToolRow _ytDlp{};
};
