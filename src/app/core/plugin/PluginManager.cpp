#include "core/plugin/PluginManager.h"

#include "core/Diagnostics.h"
#include "core/StagingFolder.h"
#include "core/plugin/PluginArchive.h"
#include "core/plugin/PluginDocuments.h"
#include "core/plugin/PluginException.h"
#include "core/FailureReason.h"
#include "core/plugin/PluginFailureText.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ProcessManager.h"
#include "models/JsonTypeError.h"
#include "models/SizeText.h"
#include "models/StrictJson.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

using Json = nlohmann::ordered_json;

namespace {

constexpr const char *kInstalledFileName = "installed.json";
// A copy of an installed-plugins file that could not be read whole, kept before it is rewritten.
constexpr const char *kCorruptFileName = "installed.json.corrupt";

constexpr std::chrono::seconds kConnectTimeout{30};
constexpr std::chrono::minutes kRegistryTimeout{2};
// The stall limit ends a dead or trickling download; this only bounds a slow one.
constexpr std::chrono::hours kDownloadTimeout{6};
constexpr std::chrono::seconds kChmodTimeout{10};
// How often a download's size (and a cancel) is looked at: an endless archive overshoots the
// limit by at most what arrives in this time.
constexpr std::chrono::milliseconds kDownloadCheckInterval{50};
// curl's exit codes for a file larger than --max-filesize and for a transfer under the speed limit.
constexpr int kCurlFileTooLarge = 63;
constexpr int kCurlTooSlow = 28;

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString failureText(const ProcessResult &result)
{
    return result.stderr.trimmed();
}

} // namespace

PluginManager::PluginManager(QObject *parent) : QObject(parent) {}

PluginManager::~PluginManager() = default;

QString PluginManager::registryBaseUrl() const
{
    QString url = _registryBaseUrl;
    if (url.isEmpty())
        url = qEnvironmentVariable(kRegistryUrlVariable);
    if (url.isEmpty())
        url = QString::fromLatin1(kDefaultRegistryBaseUrl);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString PluginManager::_registryUrl() const
{
    return registryBaseUrl() + QStringLiteral("/plugins.json");
}

QString PluginManager::_defaultArchiveUrl(const QString &pluginId) const
{
    return QStringLiteral("%1/%2/%3/%2.zip").arg(registryBaseUrl(), pluginId, PluginManifest::currentPlatform());
}

QStringList PluginManager::_curlArguments(const QString &url) const
{
    // --fail: an HTTP error is a failed run, not a saved error page. The time limits keep a dead
    // server from holding an installation for ever. --url and --proto keep an address from the
    // registry an address: never an option, never a local file.
    QStringList arguments;
    arguments << QStringLiteral("--silent") << QStringLiteral("--show-error") << QStringLiteral("--location")
              << QStringLiteral("--fail") << QStringLiteral("--connect-timeout")
              << QString::number(kConnectTimeout.count()) << QStringLiteral("--speed-limit")
              << QString::number(kStallBytesPerSecond) << QStringLiteral("--speed-time")
              << QString::number(_stallSeconds()) << QStringLiteral("--proto") << QStringLiteral("=http,https")
              << QStringLiteral("--proto-redir") << QStringLiteral("=http,https") << QStringLiteral("--url") << url;
    return arguments;
}

QString PluginManager::_getPluginDirectory()
{
    return PlatformPaths::getPluginsDirectory();
}

QString PluginManager::_installedFilePath() const
{
    return _pluginDirectory.value_or(QString()) + QLatin1Char('/') + QLatin1String(kInstalledFileName);
}

QCoro::Task<> PluginManager::initialize()
{
    const QString directory = _getPluginDirectory();
    if (!QDir().mkpath(directory))
        throw PluginException(QStringLiteral("Cannot create directory: ") + directory, LiveText(PluginFailureText::cannotWrite));
    _pluginDirectory = directory;
    Diagnostics::print("PluginManager.initialize", QStringLiteral("Plugin directory: ") + directory);
    co_await _loadInstalledPlugins();
    // Not awaited: start-up goes on while the registry is fetched. The task runs on by itself.
    _loadAvailablePlugins();
}

QCoro::Task<> PluginManager::_loadInstalledPlugins()
{
    const QString path = _installedFilePath();
    QFile file(path);
    if (!file.exists())
        co_return;
    if (!file.open(QIODevice::ReadOnly)) {
        Diagnostics::print("PluginManager._loadInstalledPlugins", QStringLiteral("Cannot read ") + path);
        co_return;
    }
    const PluginDocuments::Installed document = PluginDocuments::readInstalled(file.readAll());
    file.close();

    const bool complete = document.complete;
    const int loaded = static_cast<int>(document.records.size());
    for (const InstalledPlugin &record : document.records)
        _installedPlugins.insert(record.manifest.id, record);
    if (document.error)
        Diagnostics::print("PluginManager._loadInstalledPlugins", *document.error);
    Diagnostics::print("PluginManager._loadInstalledPlugins", QStringLiteral("Loaded %1 installed plugins").arg(loaded));
    if (!complete) {
        // The next write replaces the file from what could be read; keep the original for the user.
        const QString copy = *_pluginDirectory + QLatin1Char('/') + QLatin1String(kCorruptFileName);
        QFile::remove(copy);
        QFile::copy(path, copy);
        Diagnostics::print("PluginManager._loadInstalledPlugins",
                           QStringLiteral("The file is damaged; records after the fault are skipped, a copy is in ") + copy);
    }
}

void PluginManager::_saveInstalledPlugins()
{
    if (!_pluginDirectory)
        throw PluginException(QStringLiteral("Plugin manager is not initialized"), LiveText(PluginFailureText::notReady));
    const QByteArray text = PluginDocuments::installedText(_installedPlugins.values());

    // Written beside the file and renamed over it: a crash leaves the old file or the new one.
    const QString path = _installedFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit())
        throw PluginException(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()),
                              LiveText(PluginFailureText::cannotWrite));
}

QCoro::Task<QList<PluginManifest>> PluginManager::refreshAvailablePlugins()
{
    co_await _loadAvailablePlugins();
    co_return availablePlugins();
}

QCoro::Task<> PluginManager::_loadAvailablePlugins()
{
    QPointer<PluginManager> self(this);
    const QString url = _registryUrl();
    const QStringList arguments = _curlArguments(url);
    ProcessManager runner;
    const ProcessResult result = co_await runner.run(QStringLiteral("curl"), arguments, kRegistryTimeout);
    // The fetch started by initialize may outlive a manager that a test or the process dropped.
    if (!self)
        co_return;

    bool read = false;
    if (result.exitCode != 0) {
        Diagnostics::print("PluginManager._loadAvailablePlugins",
                           QStringLiteral("Registry not reachable (%1): %2").arg(result.exitCode).arg(failureText(result)));
    } else {
        const PluginDocuments::Registry registry = PluginDocuments::readRegistry(result.stdout.toUtf8());
        for (const PluginManifest &manifest : registry.manifests)
            _availablePlugins.insert(manifest.id, manifest);
        for (const QString &id : registry.refusedIds)
            Diagnostics::print("PluginManager._loadAvailablePlugins",
                               QStringLiteral("Entry left out, its id is not a plain lower-case name: \"%1\"").arg(id));
        if (registry.error)
            Diagnostics::print("PluginManager._loadAvailablePlugins",
                               QStringLiteral("Registry not readable: ") + *registry.error);
        read = !registry.error;
    }
    if (read)
        emit changed(PluginChangeEvent());
    else
        _loadBuiltInPluginList();
    emit availablePluginsLoaded();
}

void PluginManager::_loadBuiltInPluginList()
{
    for (const PluginManifest &manifest : PluginManifest::builtInPlugins())
        _availablePlugins.insert(manifest.id, manifest);
}

bool PluginManager::hasUpdate(const QString &pluginId) const
{
    const InstalledPlugin *installed = _installedPlugins.find(pluginId);
    const PluginManifest *available = _availablePlugins.find(pluginId);
    return installed && available && _compareVersions(available->version, installed->manifest.version) > 0;
}

int PluginManager::_stallSeconds() const
{
    // curl counts its speed time in whole seconds.
    return static_cast<int>(std::max<qint64>(1, (_stallTimeout.count() + 999) / 1000));
}

int PluginManager::_compareVersions(const QString &a, const QString &b)
{
    const QStringList piecesA = a.split(QLatin1Char('.'));
    const QStringList piecesB = b.split(QLatin1Char('.'));
    const auto number = [](const QStringList &pieces, int index) -> qint64 {
        if (index >= pieces.size())
            return 0;
        bool ok = false;
        const qint64 value = pieces.at(index).toLongLong(&ok);
        return ok ? value : 0;
    };
    for (int i = 0; i < 3; ++i) {
        const qint64 x = number(piecesA, i);
        const qint64 y = number(piecesB, i);
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

void PluginManager::_publishProgress(const QString &pluginId, double progress, const QString &message)
{
    PluginProgress event;
    event.pluginId = pluginId;
    event.progress = progress;
    event.message = message;
    emit progressed(event);
}

void PluginManager::_checkPluginId(const QString &pluginId)
{
    // The identifier names the install directory and the archive.
    if (!PluginManifest::isValidId(pluginId))
    {
        const LiveText sentence([pluginId] { return tr("플러그인 ID가 올바르지 않습니다: %1").arg(pluginId); });
        throw PluginException(sentence.text(), sentence);
    }
}

qint64 PluginManager::downloadLimit(qint64 declaredSize)
{
    if (declaredSize <= 0)
        return kUndeclaredSizeCap;
    return declaredSize + std::max(declaredSize / 10, kMinimumSizeMargin);
}

PluginManager::Underway::Underway(PluginManager *manager, QString id) : _manager(manager), _id(std::move(id))
{
    ++manager->_installing[_id];
}

PluginManager::Underway::~Underway()
{
    // The last one out forgets a stop request, so the next installation starts afresh.
    if (_manager && --_manager->_installing[_id] <= 0) {
        _manager->_installing.remove(_id);
        _manager->_cancelRequests.remove(_id);
    }
}

bool PluginManager::cancelInstall(const QString &pluginId)
{
    if (!_installing.contains(pluginId))
        return false;
    Diagnostics::print("PluginManager.cancelInstall", pluginId);
    _cancelRequests.insert(pluginId);
    return true;
}

bool PluginManager::_isCancelled(const QStringList &chain) const
{
    for (const QString &id : chain) {
        if (_cancelRequests.contains(id))
            return true;
    }
    return false;
}

void PluginManager::_throwIfCancelled(const QStringList &chain) const
{
    if (_isCancelled(chain))
        throw PluginException(tr("설치가 취소되었습니다"), tr("설치가 취소되었습니다"));
}

QCoro::Task<InstalledPlugin> PluginManager::install(QString pluginId)
{
    if (!_pluginDirectory)
        throw PluginException(QStringLiteral("Plugin manager is not initialized"), LiveText(PluginFailureText::notReady));
    const bool alreadyInstalled = _installedPlugins.find(pluginId) != nullptr;
    std::optional<InstalledPlugin> installed;
    try {
        installed = co_await _install(pluginId, QStringList());
    } catch (const VireltaException &error) {
        emit pluginFailed(pluginId, error.message());
        throw;
    }
    if (!alreadyInstalled)
        emit pluginInstalled(*installed);
    co_return *installed;
}

QCoro::Task<InstalledPlugin> PluginManager::_install(QString pluginId, QStringList chain, bool replace)
{
    _checkPluginId(pluginId);
    const PluginManifest *found = _availablePlugins.find(pluginId);
    if (!found)
        throw PluginException(QStringLiteral("Plugin not found: ") + pluginId, LiveText(PluginFailureText::notListed));
    // A copy: the registry may replace the entry while this installation waits.
    const PluginManifest manifest = *found;
    if (!manifest.isCurrentPlatformSupported())
        throw PluginException(QStringLiteral("Plugin not supported on this platform"), LiveText(PluginFailureText::unsupported));
    if (const InstalledPlugin *existing = _installedPlugins.find(pluginId); existing && !replace)
        co_return *existing;
    // As for the tools: what cannot be verified is not installed.
    if (!manifest.sha256) {
        const LiveText sentence([] { return tr("체크섬(sha256)이 없는 플러그인은 설치할 수 없습니다"); });
        throw PluginException(sentence.text(), sentence);
    }

    // Known as under way from here on, so the window can offer to stop it.
    const Underway underway(this, pluginId);

    QStringList path = chain;
    path << pluginId;
    for (const QString &dependency : manifest.dependencies) {
        if (isInstalled(dependency))
            continue;
        if (path.contains(dependency)) {
            QStringList cycle = path.mid(path.indexOf(dependency));
            cycle << dependency;
            throw PluginException(QStringLiteral("Plugin dependency cycle: ") + cycle.join(QStringLiteral(" -> ")),
                                  LiveText(PluginFailureText::dependencyCycle));
        }
        try {
            co_await _install(dependency, path);
        } catch (const PluginException &error) {
            // The card names the plugin that failed: the user asked for another one.
            const PluginManifest *needed = _availablePlugins.find(dependency);
            throw PluginException(error.message(), LiveText([name = needed ? needed->name : dependency, error] {
                                      return PluginFailureText::dependencyFailed(name, PluginFailureText::of(error));
                                  }));
        }
    }
    _throwIfCancelled(path);

    Diagnostics::print("PluginManager.install", QStringLiteral("===== START ====="));
    Diagnostics::print("PluginManager.install", QStringLiteral("Installing ") + manifest.toString());
    const QString url = manifest.downloadUrl.value_or(_defaultArchiveUrl(pluginId));
    const QString installDirectory = *_pluginDirectory + QLatin1Char('/') + pluginId;

    // Everything happens in a staging folder beside the install directory, which only a plugin
    // that downloaded, verified, unpacked and passed its checks replaces. A failure or a cancel
    // removes the staging folder (QTemporaryDir) and leaves an installed version as it was. Its
    // name begins with a dot, which no plugin's folder does; a crash leaves it to the next start.
    if (!QDir().mkpath(*_pluginDirectory))
        throw PluginException(QStringLiteral("Cannot create directory: ") + *_pluginDirectory,
                              LiveText(PluginFailureText::cannotWrite));
    const StagingFolder::Hold hold = StagingFolder::hold(*_pluginDirectory);
    QTemporaryDir staging(*_pluginDirectory + QLatin1Char('/') + _stagingPrefix() + pluginId +
                          QStringLiteral("-XXXXXX"));
    if (!staging.isValid())
        throw PluginException(QStringLiteral("Cannot create directory: ") + staging.errorString(),
                              LiveText(PluginFailureText::cannotWrite));
    const QString stagingDirectory = staging.path();

    _publishProgress(pluginId, 0.0, tr("다운로드 중..."));
    const QString archivePath = stagingDirectory + QStringLiteral("/download.zip");
    co_await _downloadFile(url, archivePath, manifest.downloadSize, path);
    _publishProgress(pluginId, 0.5, tr("다운로드 완료"));

    _verifyChecksum(manifest, archivePath, stagingDirectory);

    _publishProgress(pluginId, 0.5, tr("압축 해제 중..."));
    co_await PluginArchive::extract(archivePath, stagingDirectory);
    QFile::remove(archivePath);
    _throwIfCancelled(path);

    const QString stagedExecutable = _resolveExecutable(manifest, stagingDirectory);
    ProcessManager runner;
    QStringList chmodArguments;
    chmodArguments << QStringLiteral("+x") << stagedExecutable;
    const ProcessResult chmod = co_await runner.run(QStringLiteral("chmod"), chmodArguments, kChmodTimeout);
    if (chmod.exitCode != 0)
        Diagnostics::print("PluginManager.install", QStringLiteral("chmod failed: ") + failureText(chmod));

    _throwIfCancelled(path);
    _putInPlace(stagingDirectory, installDirectory);
    staging.setAutoRemove(false);

    InstalledPlugin record;
    record.manifest = manifest;
    record.installPath = installDirectory;
    record.installedAt = DateTime::now();
    record.status = PluginStatus::installed;
    _installedPlugins.insert(pluginId, record);
    _saveInstalledPlugins();
    _publishProgress(pluginId, 1.0, tr("설치 완료"));
    emit changed(PluginChangeEvent());
    Diagnostics::print("PluginManager.install", QStringLiteral("===== END ====="));
    co_return record;
}

QCoro::Task<> PluginManager::_downloadFile(QString url, QString destination, qint64 declaredSize, QStringList chain)
{
    QPointer<PluginManager> self(this);
    const qint64 limit = downloadLimit(declaredSize);
    QStringList arguments = _curlArguments(url);
    // A size the server announces is refused before the body comes; one it does not announce
    // (an endless answer) is watched while it grows.
    arguments << QStringLiteral("--max-filesize") << QString::number(limit) << QStringLiteral("--output")
              << destination;
    bool tooLarge = false;
    bool cancelled = false;
    bool stalled = false;
    // The stall watchdog: no new byte on the disk for the stall limit, from the start on, ends the
    // download, whatever curl is waiting for (a name, a connection, a silent server).
    const std::chrono::milliseconds stallLimit = _stallTimeout;
    QElapsedTimer sinceGrowth;
    sinceGrowth.start();
    qint64 sizeSeen = 0;
    const std::function<QString()> check = [&]() -> QString {
        if (!self || self->_isCancelled(chain)) {
            cancelled = true;
            return QStringLiteral("cancelled");
        }
        const qint64 size = QFileInfo(destination).size();
        if (size > limit) {
            tooLarge = true;
            return QStringLiteral("too large");
        }
        if (size != sizeSeen) {
            sizeSeen = size;
            sinceGrowth.restart();
        } else if (sinceGrowth.elapsed() >= stallLimit.count()) {
            stalled = true;
            return QStringLiteral("stalled");
        }
        return QString();
    };
    ProcessManager runner;
    QCoro::Task<ProcessResult> download =
        runner.runChecked(QStringLiteral("curl"), arguments, kDownloadTimeout, kDownloadCheckInterval, check);
    const ProcessResult result = co_await std::move(download);
    if (cancelled)
        throw PluginException(tr("설치가 취소되었습니다"), tr("설치가 취소되었습니다"));
    if (tooLarge || result.exitCode == kCurlFileTooLarge ||
        (result.exitCode == 0 && QFileInfo(destination).size() > limit)) {
        Diagnostics::print("PluginManager._downloadFile",
                           QStringLiteral("Larger than %1 bytes: %2").arg(limit).arg(url));
        const LiveText sentence([declaredSize, limit] {
            return declaredSize > 0 ? tr("다운로드 크기가 선언된 크기(%1)를 넘었습니다").arg(SizeText::bytes(declaredSize))
                                    : tr("다운로드 크기가 허용된 최대 크기(%1)를 넘었습니다").arg(SizeText::bytes(limit));
        });
        throw PluginException(sentence.text(), sentence);
    }
    if (stalled || (result.exitCode == kCurlTooSlow && result.stderr.contains(QLatin1String("too slow")))) {
        Diagnostics::print("PluginManager._downloadFile", stalled ? QStringLiteral("No data for %1 ms: %2")
                                                                        .arg(_stallTimeout.count())
                                                                        .arg(url)
                                                                  : failureText(result));
        throw PluginException(tr("다운로드가 %1초 동안 멈춰 있습니다").arg(_stallSeconds()), LiveText(FailureReason::noAnswer));
    }
    if (result.exitCode != 0)
        throw PluginException(QStringLiteral("Download failed: ") + failureText(result),
                              LiveText([code = result.exitCode, text = result.stderr] {
                                  return PluginFailureText::ofCurl(code, text);
                              }));
}

void PluginManager::_putInPlace(const QString &staged, const QString &installDirectory)
{
    QFile::setPermissions(staged, QFile::permissions(staged) | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The installed version (or what a crash left) steps aside first and goes only once the new
    // one is in place; if the new one cannot move in, the old one comes back. Aside means under a
    // name with a leading dot, which no plugin's folder has.
    const QFileInfo install(installDirectory);
    const QString previous = install.path() + QLatin1Char('/') + _previousPrefix() + install.fileName();
    QDir(previous).removeRecursively();
    const bool hadPrevious = QFileInfo::exists(installDirectory);
    if (hadPrevious && !QDir().rename(installDirectory, previous))
        throw PluginException(QStringLiteral("Cannot replace %1").arg(installDirectory), LiveText(PluginFailureText::cannotWrite));
    if (!QDir().rename(staged, installDirectory)) {
        if (hadPrevious)
            QDir().rename(previous, installDirectory);
        throw PluginException(QStringLiteral("Cannot move the plugin into %1").arg(installDirectory),
                              LiveText(PluginFailureText::cannotWrite));
    }
    if (hadPrevious)
        QDir(previous).removeRecursively();
}

void PluginManager::_verifyChecksum(const PluginManifest &manifest, const QString &archivePath,
                                    const QString &installDirectory)
{
    if (!manifest.sha256)
        return;
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        throw PluginException(QStringLiteral("Cannot read %1: %2").arg(archivePath, archive.errorString()),
                              LiveText(PluginFailureText::cannotWrite));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&archive);
    archive.close();
    const QString actual = QString::fromLatin1(hash.result().toHex());
    // Compared as text: an upper-case, empty or shortened digest never matches.
    if (actual == *manifest.sha256)
        return;
    QFile::remove(archivePath);
    QDir(installDirectory).removeRecursively();
    throw PluginException(
        QStringLiteral("Security: Checksum mismatch. Expected: %1, Got: %2").arg(*manifest.sha256, actual),
        LiveText(FailureReason::checksumMismatch));
}

QString PluginManager::_resolveExecutable(const PluginManifest &manifest, const QString &installDirectory)
{
    const QString directory = cleanAbsolute(installDirectory);
    const QString executable = QDir::cleanPath(QDir(directory).absoluteFilePath(manifest.executable));
    const PluginException outside(QStringLiteral("Security: Executable path outside install directory"),
                                  LiveText(PluginFailureText::archiveRefused));
    if (!PluginArchive::isWithin(executable, directory))
        throw outside;
    if (!QFileInfo(executable).isFile())
        throw PluginException(QStringLiteral("Executable not found: ") + manifest.executable,
                              LiveText(PluginFailureText::executableMissing));
    // Links resolved, it must still be a file of the plugin's own.
    const QString canonical = QFileInfo(executable).canonicalFilePath();
    const QString canonicalDirectory = QFileInfo(directory).canonicalFilePath();
    if (canonical.isEmpty() || canonical == canonicalDirectory || !PluginArchive::isWithin(canonical, canonicalDirectory))
        throw outside;
    return executable;
}

QCoro::Task<> PluginManager::uninstall(QString pluginId)
{
    const bool wasInstalled = _installedPlugins.find(pluginId) != nullptr;
    co_await _uninstall(pluginId);
    if (wasInstalled)
        emit pluginRemoved(pluginId);
}

QCoro::Task<> PluginManager::_uninstall(QString pluginId)
{
    const InstalledPlugin *found = _installedPlugins.find(pluginId);
    if (!found)
        co_return;
    const InstalledPlugin record = *found;
    const QString installPath = record.installPath;
    _publishProgress(pluginId, 0.5, tr("제거 중..."));

    // The path comes from the installed-plugins file: only a folder inside the plugin directory
    // is deleted, never what a damaged or edited record might name instead.
    const QString directory = cleanAbsolute(_pluginDirectory.value_or(QString()));
    const QString target = installPath.isEmpty() ? QString() : cleanAbsolute(installPath);
    if (_pluginDirectory && !target.isEmpty() && target != directory && PluginArchive::isWithin(target, directory)) {
        if (QFileInfo::exists(target))
            QDir(target).removeRecursively();
    } else {
        Diagnostics::print("PluginManager.uninstall", QStringLiteral("Not deleting outside the plugin directory: ") + installPath);
    }

    _installedPlugins.remove(pluginId);
    try {
        _saveInstalledPlugins();
    } catch (const PluginException &) {
        // The file still lists the plugin: so does the manager, and running the removal again
        // finishes it instead of finding nothing to do.
        _installedPlugins.insert(pluginId, record);
        throw;
    }
    _publishProgress(pluginId, 1.0, tr("제거 완료"));
    emit changed(PluginChangeEvent());
}

QCoro::Task<InstalledPlugin> PluginManager::update(QString pluginId)
{
    if (!_pluginDirectory)
        throw PluginException(QStringLiteral("Plugin manager is not initialized"), LiveText(PluginFailureText::notReady));
    std::optional<InstalledPlugin> updated;
    try {
        // The installed version stays, and works, until the new one is downloaded and verified.
        updated = co_await _install(pluginId, QStringList(), true);
    } catch (const VireltaException &error) {
        emit pluginFailed(pluginId, error.message());
        throw;
    }
    emit pluginUpdated(*updated);
    co_return *updated;
}

QStringList PluginManager::sweepLeftovers(const QString &pluginDirectory)
{
    // Earlier versions named their staging folders ".{id}-staging-XXXXXX".
    static const QRegularExpression olderStaging(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.[A-Za-z0-9][A-Za-z0-9._-]*-staging-[A-Za-z0-9]{6}")));
    const QDir directory(pluginDirectory);
    return StagingFolder::sweep(pluginDirectory, [&](const QString &name) {
        if (name.startsWith(_stagingPrefix()) || olderStaging.match(name).hasMatch())
            return true;
        if (!name.startsWith(_previousPrefix()))
            return false;
        // A crash between the two renames of an update: the installed version is the one aside.
        const QString id = name.mid(_previousPrefix().size());
        if (!id.isEmpty() && !QFileInfo::exists(directory.filePath(id)) &&
            QDir().rename(directory.filePath(name), directory.filePath(id))) {
            Diagnostics::print("PluginManager.sweepLeftovers", QStringLiteral("Put back ") + directory.filePath(id));
            return false;
        }
        return true;
    });
}
