#include "core/store/PreferencesStore.h"

#include "core/Diagnostics.h"
#include "core/process/PlatformPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

using Json = nlohmann::ordered_json;

std::string keyOf(const QString &key)
{
    return key.toStdString();
}

} // namespace

QString PreferencesStore::filePath() const
{
    if (_filePath)
        return *_filePath;
    return QDir(PlatformPaths::getConfigDirectory()).filePath(QStringLiteral("preferences.json"));
}

void PreferencesStore::load()
{
    _values = Json::object();
    QString path;
    try {
        path = filePath();
    } catch (const std::exception &error) {
        Diagnostics::print("PreferencesStore.load",
                           QStringLiteral("No configuration directory (%1); using defaults").arg(QString::fromUtf8(error.what())));
        return;
    }
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        Diagnostics::print("PreferencesStore.load",
                           QStringLiteral("Cannot read %1 (%2); using defaults").arg(path, file.errorString()));
        return;
    }
    const QByteArray content = file.readAll();
    file.close();

    QString problem;
    try {
        Json parsed = Json::parse(content.constData(), content.constData() + content.size());
        if (parsed.is_object()) {
            _values = std::move(parsed);
            return;
        }
        problem = QStringLiteral("not a JSON object");
    } catch (const Json::exception &error) {
        // Not only parse errors: a number beyond a double ("1e400") is an out_of_range.
        problem = QString::fromUtf8(error.what());
    }
    // Kept for the user to inspect; the next save starts a fresh file.
    const QString aside =
        path + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const bool moved = QFile::rename(path, aside);
    Diagnostics::print("PreferencesStore.load", QStringLiteral("%1 is unusable (%2); %3; using defaults")
                                                    .arg(path, problem,
                                                         moved ? QStringLiteral("kept as ") + aside
                                                               : QStringLiteral("it could not be moved aside")));
}

const Json *PreferencesStore::find(const QString &key) const
{
    const auto it = _values.find(keyOf(key));
    return it == _values.end() ? nullptr : &*it;
}

std::optional<qint64> PreferencesStore::integer(const QString &key) const
{
    const Json *value = find(key);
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
    _values.erase(keyOf(key));
}

void PreferencesStore::save() const
{
    QString path;
    try {
        path = filePath();
    } catch (const std::exception &error) {
        throw PreferencesStoreException(QStringLiteral("Cannot write the preferences"), QString::fromUtf8(error.what()));
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw PreferencesStoreException(QStringLiteral("Cannot write the preferences"),
                                        QStringLiteral("cannot create %1").arg(folder));
    const std::string content = _values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), qint64(content.size())) != qint64(content.size()) ||
        !file.commit()) {
        throw PreferencesStoreException(QStringLiteral("Cannot write the preferences"),
                                        QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
}
