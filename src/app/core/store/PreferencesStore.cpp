/*
 * Holds the preferences as one insertion-ordered JSON object in memory (_values), read from and
 * written to a JSON file. load() resets to an empty object and adopts the file when it parses as
 * an object, moving an unusable file aside; reload() adopts the file only when it is a valid
 * object and otherwise keeps memory as it is. The typed getters return nullopt when a key is
 * absent or holds another JSON type, and the setters change only memory. save() writes just the
 * listed keys into the file's current content under a lock file, replaces the file through
 * QSaveFile and takes the merged result as the new in-memory state.
 */
#include "core/store/PreferencesStore.h"

#include "core/Diagnostics.h"
#include "core/process/PlatformPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {

using Json = nlohmann::ordered_json;

// Another process holds the lock only while it reads and replaces a small file.
constexpr int kLockWaitMs = 3000;

// toStdString yields UTF-8, the encoding the JSON keys are kept in.
std::string keyOf(const QString &key)
{
    return key.toStdString();
}

struct FileContent {
    // missing: no file; unreadable: it exists but cannot be opened; unusable: read but not a JSON
    // object within the depth limit, with the reason in problem; object: values holds the parsed
    // object.
    enum class State { missing, unreadable, unusable, object };
    State state = State::missing;
    Json values;
    QString problem;
};

FileContent readFile(const QString &path)
{
    FileContent read;
    QFile file(path);
    if (!file.exists())
        return read;
    if (!file.open(QIODevice::ReadOnly)) {
        read.state = FileContent::State::unreadable;
        read.problem = file.errorString();
        return read;
    }
    const QByteArray content = file.readAll();
    file.close();

    read.state = FileContent::State::unusable;
    // The parser itself keeps no stack per level, but everything after it does (copying, writing
    // back): a file nested too deep is refused while it is read, before any of that.
    bool tooDeep = false;
    // A container opening at depth kMaxDepth or deeper sets the flag; from then on every element
    // is discarded, and the flag decides the result below whatever was parsed.
    const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json &) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= PreferencesStore::kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try {
        // An empty or whitespace-only file throws a parse error here and so counts as unusable,
        // not missing.
        Json parsed = Json::parse(content.constData(), content.constData() + content.size(), limitDepth);
        if (tooDeep) {
            read.problem = QStringLiteral("nested deeper than %1 levels").arg(PreferencesStore::kMaxDepth);
        } else if (!parsed.is_object()) {
            read.problem = QStringLiteral("not a JSON object");
        } else {
            read.state = FileContent::State::object;
            read.values = std::move(parsed);
        }
    } catch (const Json::exception &error) {
        // Not only parse errors: a number beyond a double ("1e400") is an out_of_range.
        read.problem = QString::fromUtf8(error.what());
    }
    return read;
}

// Kept for the user to inspect; the next save starts a fresh file.
void setAside(const QString &path, const QString &problem, const char *method)
{
    const QString aside =
        path + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    // If the rename fails the file stays where it is; the message says so instead of throwing.
    const bool moved = QFile::rename(path, aside);
    Diagnostics::print(method,
                       QStringLiteral("%1 is unusable (%2); %3")
                           .arg(path, problem,
                                moved ? QStringLiteral("kept as ") + aside : QStringLiteral("it could not be moved aside")));
}

} // namespace

QString PreferencesStore::filePath() const
{
    // An explicitly set path wins; otherwise the file lives in the configuration directory, whose
    // lookup may throw.
    if (_filePath)
        return *_filePath;
    return QDir(PlatformPaths::getConfigDirectory()).filePath(QStringLiteral("preferences.json"));
}

QString PreferencesStore::_lockPath(const QString &path)
{
    return path + QStringLiteral(".lock");
}

void PreferencesStore::load()
{
    // Reset first, so every early return below leaves an empty object and each getter reports the
    // key absent rather than a stale value.
    _values = Json::object();
    QString path;
    try {
        path = filePath();
    } catch (const std::exception &error) {
        Diagnostics::print("PreferencesStore.load",
                           QStringLiteral("No configuration directory (%1); using defaults").arg(QString::fromUtf8(error.what())));
        return;
    }
    FileContent read = readFile(path);
    switch (read.state) {
    case FileContent::State::missing:
        return;
    case FileContent::State::unreadable:
        Diagnostics::print("PreferencesStore.load",
                           QStringLiteral("Cannot read %1 (%2); using defaults").arg(path, read.problem));
        return;
    case FileContent::State::unusable:
        // Only load and save move an unusable file aside; reload leaves it where it is.
        setAside(path, read.problem + QStringLiteral("; using defaults"), "PreferencesStore.load");
        return;
    case FileContent::State::object:
        _values = std::move(read.values);
        return;
    }
}

bool PreferencesStore::reload()
{
    QString path;
    try {
        path = filePath();
    } catch (const std::exception &) {
        return false;
    }
    FileContent read = readFile(path);
    // A missing, unreadable or unusable file leaves the in-memory values untouched and reports
    // false.
    if (read.state != FileContent::State::object)
        return false;
    _values = std::move(read.values);
    return true;
}

const Json *PreferencesStore::find(const QString &key) const
{
    const auto it = _values.find(keyOf(key));
    // The pointer refers into _values and holds only until _values next changes.
    return it == _values.end() ? nullptr : &*it;
}

std::optional<qint64> PreferencesStore::integer(const QString &key) const
{
    const Json *value = find(key);
    // Floating-point numbers such as 3.0 are not integers here and read as absent.
    if (!value || !value->is_number_integer())
        return std::nullopt;
    // An unsigned value beyond the signed range is no integer of this store.
    if (value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return value->get<qint64>();
}

std::optional<bool> PreferencesStore::boolean(const QString &key) const
{
    const Json *value = find(key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<QString> PreferencesStore::text(const QString &key) const
{
    const Json *value = find(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

bool PreferencesStore::contains(const QString &key) const
{
    return find(key) != nullptr;
}

void PreferencesStore::setInteger(const QString &key, qint64 value)
{
    // Setters touch only memory; nothing reaches the file until save() names the key.
    _values[keyOf(key)] = value;
}

void PreferencesStore::setBoolean(const QString &key, bool value)
{
    _values[keyOf(key)] = value;
}

void PreferencesStore::setText(const QString &key, const QString &value)
{
    _values[keyOf(key)] = value.toStdString();
}

void PreferencesStore::remove(const QString &key)
{
    // Erasing an absent key does nothing; to remove a key from the file too, pass it to save() in
    // keys.
    _values.erase(keyOf(key));
}

void PreferencesStore::save(const QStringList &keys, const QStringList &keysIfMissing)
{
    QString path;
    try {
        path = filePath();
    } catch (const std::exception &error) {
        // Unlike load, a missing configuration directory is an error here: nothing could be
        // written.
        throw PreferencesStoreException(QStringLiteral("Cannot write the preferences"), QString::fromUtf8(error.what()));
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw PreferencesStoreException(QStringLiteral("Cannot write the preferences"),
                                        QStringLiteral("cannot create %1").arg(folder));

    // Read, change and replace under one lock, so that two processes writing at once each keep
    // the other's keys.
    QLockFile lock(_lockPath(path));
    // tryLock waits up to kLockWaitMs; the lock is released when lock goes out of scope at the end
    // of save, after the file has been replaced.
    if (!lock.tryLock(kLockWaitMs))
        throw PreferencesStoreException(QStringLiteral("Cannot write the preferences"),
                                        QStringLiteral("%1 is locked by another process").arg(path));
    FileContent read = readFile(path);
    Json merged;
    switch (read.state) {
    case FileContent::State::missing:
        merged = Json::object();
        break;
    case FileContent::State::unreadable:
        throw PreferencesStoreException(QStringLiteral("Cannot write the preferences"),
                                        QStringLiteral("%1: %2").arg(path, read.problem));
    case FileContent::State::unusable:
        // The unusable file offers nothing to merge into, so the whole in-memory object becomes
        // the base, not just the listed keys.
        setAside(path, read.problem, "PreferencesStore.save");
        merged = _values;
        break;
    case FileContent::State::object:
        merged = std::move(read.values);
        break;
    }
    // Missing keys first, so that a fresh file lists them in the order given.
    for (const QString &key : keysIfMissing) {
        // Written only when memory has the key and the file lacks it; a value already in the file
        // wins.
        const Json *value = find(key);
        if (value && !merged.contains(keyOf(key)))
            merged[keyOf(key)] = *value;
    }
    // Listed keys follow memory exactly: present values overwrite the file's, absent ones are
    // erased from it. Keys listed nowhere keep the file's value.
    for (const QString &key : keys) {
        if (const Json *value = find(key))
            merged[keyOf(key)] = *value;
        else
            merged.erase(keyOf(key));
    }

    // Two-space indentation, non-ASCII kept as UTF-8, and invalid UTF-8 in strings replaced so
    // that dumping cannot throw.
    const std::string content = merged.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves the old file intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), qint64(content.size())) != qint64(content.size()) ||
        !file.commit()) {
        throw PreferencesStoreException(QStringLiteral("Cannot write the preferences"),
                                        QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    // Memory now matches the file, including keys another process wrote since the last load.
    _values = std::move(merged);
}
