#include "TestHome.h"

#include "core/process/PlatformPaths.h"

TestHome::TestHome()
{
    setEnv("HOME", _dir.path());
    setEnv("XDG_DATA_HOME", dataHome());
    setEnv("XDG_CONFIG_HOME", configHome());
    PlatformPaths::clearCache();
}

TestHome::~TestHome()
{
    for (auto it = _saved.cbegin(); it != _saved.cend(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
    PlatformPaths::clearCache();
}

void TestHome::setEnv(const char *name, const QString &value)
{
    if (!_saved.contains(name))
        _saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    qputenv(name, value.toUtf8());
}
