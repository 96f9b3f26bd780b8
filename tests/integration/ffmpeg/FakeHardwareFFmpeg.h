#pragma once

#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStringList>

// A stand-in ffmpeg for hardware that this machine does not have: its "-encoders" listing names
// `listed` (besides libx264), a test encode with one of `working` succeeds and any other fails as
// a missing driver does. Every run appends its arguments as one line to `runLog`. The script needs
// only the shell and /bin/cat, so it also runs where a test has hidden the system's programs. Put
// into the application's tools folder, where the tool locator looks first; use under a TestHome
// only, and clear the cache of a context's own locator.
namespace FakeHardwareFFmpeg {

inline QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

inline QString install(const QStringList &listed, const QStringList &working, const QString &runLog)
{
    const QString tools = PlatformPaths::getToolsDirectory();
    QString listing =
        QStringLiteral("Encoders:\n V..... = Video\n ------\n V....D libx264              libx264 H.264\n");
    for (const QString &encoder : listed)
        listing += QStringLiteral(" V....D %1 hardware encoder (codec x)\n").arg(encoder, -20);
    TestSupport::writeFile(tools + QStringLiteral("/encoders.txt"), listing.toUtf8());

    QString script = QStringLiteral("#!/bin/sh\necho \"$*\" >> %1\ncase \"$*\" in\n"
                                    "  *-encoders*) exec /bin/cat %2 ;;\n"
                                    "  *-version*) echo 'ffmpeg version 5.1-fake'; exit 0 ;;\n")
                         .arg(quoted(runLog), quoted(tools + QStringLiteral("/encoders.txt")));
    for (const QString &encoder : working)
        script += QStringLiteral("  *\"-c:v %1 \"*) exit 0 ;;\n").arg(encoder);
    script += QStringLiteral("esac\necho 'Error while opening encoder for output stream #0:0' >&2\nexit 1\n");
    const QString path = tools + QStringLiteral("/ffmpeg");
    TestSupport::writeFile(path, script.toUtf8(), true);
    ToolLocator::standard().clearCache();
    return path;
}

// The lines of the run log, one per run; empty when nothing ran.
inline QStringList runs(const QString &runLog)
{
    const QByteArray bytes = TestSupport::readFile(runLog);
    return bytes.isNull() ? QStringList() : QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Of those, the test encodes.
inline int testEncodes(const QString &runLog)
{
    return static_cast<int>(runs(runLog).filter(QStringLiteral("-c:v ")).size());
}

} // namespace FakeHardwareFFmpeg
