#pragma once

#include <QMetaType>
#include <QString>

// One step of a long operation on one plugin, for the screen's progress bar.
struct PluginProgress {
    QString pluginId;
    // 0.0 to 1.0; 1.0 means the operation has finished.
    double progress = 0.0;
    // Korean text of the step.
    QString message;

    QString toString() const
    {
        return QStringLiteral("PluginProgress(%1, %2, %3)").arg(pluginId).arg(progress).arg(message);
    }
    bool operator==(const PluginProgress &) const = default;
};

Q_DECLARE_METATYPE(PluginProgress)
