#pragma once

#include "core/process/BinaryAvailability.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// Finds ffmpeg, ffprobe and yt-dlp. One locator belongs to each application context and is handed
// to every tool runner; a runner given none uses `standard()`, the process's default locator.
//
// Order of a look-up: the user's custom path (ffmpeg and yt-dlp, only while it names an
// executable file), then the program's own folders (an application package's "Tools" and
// "Resources/tools", the tools directory, "tools" beside the running program), then the system
// folders and `which`. Found paths are cached; a failed search is not.
class ToolLocator : public QObject {
    Q_OBJECT
public:
    explicit ToolLocator(QObject *parent = nullptr);

    // The locator of objects that were not handed one.
    static ToolLocator &standard();

    QCoro::Task<std::optional<QString>> ffmpegPath();
    // The ffprobe beside the ffmpeg in use comes first.
    QCoro::Task<std::optional<QString>> ffprobePath();
    QCoro::Task<std::optional<QString>> ytDlpPath();
    QCoro::Task<BinaryAvailability> checkBinaryAvailability();

    // Forgets every found path (after an installation, or when the custom paths change).
    void clearCache();

    // A path the user chose; nullopt (or an empty text) restores the usual search.
    void setCustomFFmpegPath(std::optional<QString> path);
    void setCustomYtDlpPath(std::optional<QString> path);

    // The fixed system folders searched before `which` ("{HOME}/bin" and "{HOME}/.local/bin" are
    // added at look-up time). nullopt restores the default list.
    void setSystemSearchDirectories(std::optional<QStringList> directories);
    const std::optional<QStringList> &systemSearchDirectories() const { return _systemDirectories; }

    // True when a file exists at the path and has at least one execute bit.
    static bool isExecutable(const QString &path);

private:
    struct Cache {
        std::optional<QString> ffmpeg;
        std::optional<QString> ffprobe;
        std::optional<QString> ytDlp;
    };

    std::optional<QString> &_cacheFor(const QString &name);
    QCoro::Task<std::optional<QString>> _lookUp(QString name);
    std::optional<QString> _customPathFor(const QString &name) const;
    static std::optional<QString> _findInApplication(const QString &name);
    QCoro::Task<std::optional<QString>> _findInSystemPath(QString name);

    Cache _cache;
    std::optional<QString> _customFFmpegPath;
    std::optional<QString> _customYtDlpPath;
    std::optional<QStringList> _systemDirectories;
};
