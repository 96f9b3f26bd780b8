#pragma once

#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "support/TestSupport.h"

#include <QStringList>

// Puts a stand-in for an external tool into the application's tools folder, where the tool
// locator looks before the system's folders: a script that runs fakeproc with `actions` (see its
// header). With `passArguments`, the tool's own arguments follow the actions (for "args FILE").
// Use under a TestHome only; the locator's caches are cleared so the next look-up finds it.
inline QString installFakeTool(const QString &name, const QStringList &actions, bool passArguments = false)
{
    const auto quoted = [](QString text) {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
    };
    QString script = QStringLiteral("#!/bin/sh\nexec ") + quoted(TestSupport::fakeproc());
    for (const QString &action : actions)
        script += QLatin1Char(' ') + quoted(action);
    if (passArguments)
        script += QStringLiteral(" \"$@\"");
    script += QLatin1Char('\n');
    const QString path = PlatformPaths::getToolsDirectory() + QLatin1Char('/') + name;
    TestSupport::writeFile(path, script.toUtf8(), true);
    ToolLocator::standard().clearCache();
    return path;
}
