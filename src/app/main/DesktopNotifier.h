#pragma once

#include "services/CompletionNotifier.h"

#include <QObject>

class QSystemTrayIcon;

// The desktop's side of the completion actions on Linux (and elsewhere through Qt): a notification
// through `notify-send`, else the notification service over D-Bus (`gdbus`), else a tray message;
// a sound through the sound theme's player (`canberra-gtk-play`, `paplay`, `pw-play`), else the
// system beep; the folder through the desktop's file manager. Programs run detached with argument
// vectors, never through a shell. The body is plain text (a file name) and is escaped here, where
// it becomes the service's markup; the tray's message takes it as it is.
class DesktopNotifier : public QObject, public CompletionNotifier {
    Q_OBJECT
public:
    explicit DesktopNotifier(QObject *parent = nullptr);

    void showNotification(const QString &title, const QString &body) override;
    void playSound() override;
    void openFolder(const QString &folder) override;

private:
    QSystemTrayIcon *_tray = nullptr;
};
