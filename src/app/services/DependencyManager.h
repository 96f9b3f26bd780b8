#pragma once

#include "models/ToolSource.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

struct ProcessResult;
class ToolDownloadCache;

class ToolLocator;

// Installs ffmpeg, ffprobe and yt-dlp into the application's tools directory when the user asks
// for it. Works through child processes started with argument vectors: curl downloads, unzip or
// tar extracts (with a find and mv fall-back), chmod marks the tool executable, and on macOS xattr
// clears the download quarantine. Every download is checked against a SHA-256 digest from its
// source (ToolSourceCatalog) before it is unpacked or made executable. After an installation the
// tool locator's caches are emptied so the next lookup finds the new copy.
//
// Each operation completes when the tool is installed and throws a PlainException
// ("Exception: {message}") when it is not. Operations keep nothing of the object after they
// start, so the manager may go away while one runs. Two installations of the same tool at once
// would write the same files: callers run one at a time.
class DependencyManager : public QObject {
    Q_OBJECT
public:
    // Bounds of one curl transfer: a connection that does not open, or a transfer that stays
    // below stallBytesPerSecond for stallTime, ends with curl's error instead of hanging.
    struct TransferLimits {
        std::chrono::seconds connectTimeout{30};
        int stallBytesPerSecond = 1024;
        std::chrono::seconds stallTime{60};
        // The outer bound of the curl run itself (a large archive on a slow line takes long).
        std::chrono::milliseconds runTimeout = std::chrono::hours(2);
    };

    // Installed tools are announced to ToolLocator::standard().
    explicit DependencyManager(QObject *parent = nullptr);
    // Installed tools are announced to `tools` (its caches are cleared after each installation).
    explicit DependencyManager(ToolLocator &tools, QObject *parent = nullptr);

    void setTransferLimits(const TransferLimits &limits) { _limits = limits; }
    const TransferLimits &transferLimits() const { return _limits; }

    QCoro::Task<> downloadFFmpeg();
    QCoro::Task<> downloadFFprobe();
    QCoro::Task<> downloadYtDlp();

    // Installations between beginRun and endRun are one run: a checksum list is fetched once, and
    // an archive fetched and verified for one tool serves the next tool from the same address
    // with the same digest (ffmpeg and ffprobe on Linux). endRun deletes what was kept; a new
    // beginRun ends the previous run. Outside a run every installation fetches its own.
    void beginRun();
    void endRun();

    // What a crash left in the tools directory: downloads ("{tool}.zip", "{tool}.tar.xz",
    // "{tool}.download") and extraction folders (".{tool}-extract") of the three tools. The tools
    // themselves and anything else stay, as does everything while another process installs
    // there. Returns the names removed.
    static QStringList sweepLeftovers(const QString &toolsDirectory);

signals:
    // Outcomes, for the activity log; not sent when the manager went away during the operation.
    void toolInstalled(const QString &tool);
    void toolInstallFailed(const QString &tool, const QString &error);

private:
    // Runs one installation and reports its outcome.
    QCoro::Task<> installReporting(QString tool);
    static QCoro::Task<> install(QString tool, TransferLimits limits, std::shared_ptr<ToolDownloadCache> run);
    static QCoro::Task<QString> expectedDigest(ToolSource source, TransferLimits limits,
                                               std::shared_ptr<ToolDownloadCache> run);
    static QCoro::Task<> downloadFile(QString address, QString destination, TransferLimits limits);
    static QCoro::Task<> verify(QString name, QString path, QString expected);
    static QCoro::Task<> extractArchive(ToolSource source, QString archive, QString directory);
    static QCoro::Task<> moveFile(QString from, QString to);
    static QString extractFolder(const QString &directory, const QString &tool);
    static QCoro::Task<> setExecutable(QString path);
    static QCoro::Task<> removeQuarantine(QString path);
    static QStringList curlArguments(const TransferLimits &limits);
    // The user's words for a failed curl run, naming the address.
    static QString curlReason(const ProcessResult &result, const QString &address);
    // The user's words for an archive without the tool in it.
    static QString missingInArchive(const QString &tool, const QString &archive);
    static void log(const QString &text);

    TransferLimits _limits;
    // Shared with the installations under way, so it lives until the last of them has finished.
    std::shared_ptr<ToolDownloadCache> _run;
    QPointer<ToolLocator> _tools;
};
