/*
 * Redirects the test's home and XDG folders to a temporary folder. The first time each variable is
 * replaced, its earlier value is recorded so the destructor can restore it or unset it. After each
 * change that affects where tools are found, the tool locator's cache is cleared so no earlier
 * look-up survives.
 */
#include "TestHome.h"

#include "core/process/ToolLocator.h"

#include <QDir>
#include <QFile>

TestHome::TestHome()
{
    setEnv("HOME", _dir.path());
    setEnv("XDG_DATA_HOME", dataHome());
    setEnv("XDG_CONFIG_HOME", configHome());
    // The window's single-instance socket lives here: a test's window never meets the user's.
    QDir().mkpath(runtimeDir());
    // Owner-only permissions match a desktop session's runtime folder.
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("XDG_RUNTIME_DIR", runtimeDir());
    ToolLocator::standard().clearCache();
}

TestHome::~TestHome()
{
    // Restores every variable ever set through setEnv: it puts back the saved value when one
    // existed and unsets the variable otherwise.
    for (auto it = _saved.cbegin(); it != _saved.cend(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
    ToolLocator::standard().setSystemSearchDirectories(std::nullopt);
    ToolLocator::standard().clearCache();
}

void TestHome::hideSystemTools()
{
    QDir().mkpath(binDirectory());
    // `which` itself must stay reachable: the look-up runs it by name.
    QFile::link(QStringLiteral("/usr/bin/which"), binDirectory() + QStringLiteral("/which"));
    setEnv("PATH", binDirectory());
    // An empty list means no fixed system folder is searched, unlike the nullopt the destructor
    // sets.
    ToolLocator::standard().setSystemSearchDirectories(QStringList());
    ToolLocator::standard().clearCache();
    _toolsHidden = true;
}

AppStartup::Options TestHome::startupOptions() const
{
    AppStartup::Options options;
    if (_toolsHidden)
        options.systemToolDirectories = QStringList();
    return options;
}

void TestHome::setEnv(const char *name, const QString &value)
{
    // Only the first replacement records the original, so repeated calls for one name still
    // restore the value from before the test.
    if (!_saved.contains(name))
        _saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    qputenv(name, value.toUtf8());
}
