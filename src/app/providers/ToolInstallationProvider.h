#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class DependencyManager;

// The state of the installation dialog: installs ffmpeg, ffprobe and yt-dlp one after the other
// and tells what it is doing. The first failure ends the sequence; the remaining tools are not
// installed. A result that arrives after the holder has gone is dropped, and nothing follows it.
class ToolInstallationProvider : public QObject {
    Q_OBJECT
public:
    explicit ToolInstallationProvider(DependencyManager *manager, QObject *parent = nullptr);

    const QString &status() const { return _status; }
    // 0–1, or none while a step cannot tell (the screen shows a spinning indicator).
    std::optional<double> progress() const { return _progress; }
    bool isInstalling() const { return _isInstalling; }
    // "" while nothing failed, else "설치 실패: {reason}" in the user's words.
    const QString &error() const { return _error; }
    // The failure's headline and the text it was read from, for a tool tip.
    const QString &errorDetail() const { return _errorDetail; }

    // Runs the sequence once; later calls return at once.
    QCoro::Task<> install();

signals:
    void changed();

private:
    DependencyManager &manager() const;
    void setStep(const QString &status, std::optional<double> progress);

    QPointer<DependencyManager> _manager;
    QString _status;
    std::optional<double> _progress;
    bool _isInstalling = true;
    QString _error;
    QString _errorDetail;
    bool _started = false;
};
