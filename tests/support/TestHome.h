#pragma once

#include "main/AppStartup.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR (private, as a desktop session's
// is) at a fresh temporary folder for the test's life,
// and restores the environment and the tool caches afterwards.
class TestHome {
public:
    TestHome();
    ~TestHome();

    QString path() const { return _dir.path(); }
    QString dataHome() const { return _dir.path() + QStringLiteral("/data"); }
    QString configHome() const { return _dir.path() + QStringLiteral("/config"); }
    QString runtimeDir() const { return _dir.path() + QStringLiteral("/runtime"); }

    // Stages a machine without ffmpeg, ffprobe and yt-dlp: no fixed system folder is searched and
    // PATH holds only an empty folder (so `which` finds nothing). Undone at the end of the test.
    void hideSystemTools();
    // Start-up options for this machine: without the system's tools once they are hidden.
    AppStartup::Options startupOptions() const;
    // A folder on PATH for fake tools of the test's own.
    QString binDirectory() const { return _dir.path() + QStringLiteral("/bin-path"); }

    // Replaces a variable until the end of the test.
    void setEnv(const char *name, const QString &value);

private:
    QTemporaryDir _dir;
    QMap<QByteArray, std::optional<QByteArray>> _saved;
    bool _toolsHidden = false;
};
