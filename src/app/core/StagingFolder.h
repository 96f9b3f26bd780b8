#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The application's own folders where work is staged before it is put in place (the plugin
// directory, the tools directory), and the clean-up of what a crash left there.
//
// A process that stages work in a folder holds it (`Hold`); the sweep at start leaves a folder
// alone while another live process holds it, so `virelta` starting beside the window never
// deletes the window's installation in flight. The hold is a lock file ".staging.lock" in the
// folder: a name no plugin and no tool can have, and one a dead process's claim never blocks.
class StagingFolder {
public:
    class Hold {
    public:
        Hold() = default;
        explicit Hold(QString folder);
        Hold(Hold &&other) noexcept;
        Hold &operator=(Hold &&other) noexcept;
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        ~Hold();

    private:
        void release();
        QString _folder;
    };

    // Held until the returned object goes; several holds of one process share one lock.
    [[nodiscard]] static Hold hold(const QString &folder);

    // Removes the entries of `folder` whose name `isLeftover` accepts (files and folders alike),
    // unless another live process holds the folder or this one does. Returns the names removed.
    // Nothing else in the folder is touched; a folder that does not exist is left so.
    static QStringList sweep(const QString &folder, const std::function<bool(const QString &name)> &isLeftover);

    static constexpr const char *kLockFileName = ".staging.lock";
};
