/*
 * Delivers the completion actions to the desktop by starting helper programs detached, each looked
 * up on the PATH first. A notification goes through notify-send, else a direct Notify call through
 * gdbus, else a tray message, and is only logged when none of these works. A sound comes from the
 * sound-theme player, else one of two file players on the theme's sound file, else the application
 * beep. The tray icon is the only state kept, made on first need.
 */
#include "main/DesktopNotifier.h"

#include "core/Diagnostics.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QUrl>

namespace {

const QString kAppName = QStringLiteral("Virelta Pro");
// The freedesktop sound theme's "complete" event.
const QString kCompleteSound = QStringLiteral("/usr/share/sounds/freedesktop/stereo/complete.oga");

// False when the program is not on the PATH or could not be started, so the caller falls through
// to its next option.
bool startProgram(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    return !path.isEmpty() && QProcess::startDetached(path, arguments);
}

} // namespace

DesktopNotifier::DesktopNotifier(QObject *parent) : QObject(parent) {}

void DesktopNotifier::showNotification(const QString &title, const QString &body)
{
    // The notification service reads the body as markup (the summary as plain text): a file
    // named "a & <b>.mp4" must arrive as text, not as a broken or bold tag.
    const QString bodyMarkup = body.toHtmlEscaped();
    QStringList notifySend;
    // The "--" ends option parsing, so a title that begins with a dash is not read as an option.
    notifySend << QStringLiteral("--app-name=") + kAppName << QStringLiteral("--") << title << bodyMarkup;
    if (startProgram(QStringLiteral("notify-send"), notifySend))
        return;
    // gdbus reads each argument as a typed value; quoted, a title or file name stays one string.
    const auto quoted = [](QString text) {
        // Backslashes are doubled before quotes are escaped, because the reverse order would
        // double the backslash added for each quote; for example, say "hi" becomes "say \"hi\"".
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    };
    QStringList gdbus;
    // The arguments follow the Notify signature: application name, replaced id 0 (a new
    // notification), empty icon, summary, body, no actions, no hints and a timeout of 5000 ms.
    gdbus << QStringLiteral("call") << QStringLiteral("--session") << QStringLiteral("--dest")
          << QStringLiteral("org.freedesktop.Notifications") << QStringLiteral("--object-path")
          << QStringLiteral("/org/freedesktop/Notifications") << QStringLiteral("--method")
          << QStringLiteral("org.freedesktop.Notifications.Notify") << quoted(kAppName) << QStringLiteral("0")
          << quoted(QString()) << quoted(title) << quoted(bodyMarkup) << QStringLiteral("[]") << QStringLiteral("{}")
          << QStringLiteral("5000");
    if (startProgram(QStringLiteral("gdbus"), gdbus))
        return;
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        // Made once and parented to this object, so later messages reuse the same visible icon.
        if (!_tray) {
            _tray = new QSystemTrayIcon(QApplication::windowIcon(), this);
            _tray->setToolTip(kAppName);
            _tray->show();
        }
        _tray->showMessage(title, body);
        return;
    }
    Diagnostics::print("DesktopNotifier.showNotification", QStringLiteral("No notification service: ") + title);
}

void DesktopNotifier::playSound()
{
    QStringList canberra;
    canberra << QStringLiteral("-i") << QStringLiteral("complete");
    if (startProgram(QStringLiteral("canberra-gtk-play"), canberra))
        return;
    if (QFileInfo::exists(kCompleteSound)) {
        for (const QString &player : {QStringLiteral("paplay"), QStringLiteral("pw-play")}) {
            if (startProgram(player, QStringList(kCompleteSound)))
                return;
        }
    }
    QApplication::beep();
}

void DesktopNotifier::openFolder(const QString &folder)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        Diagnostics::print("DesktopNotifier.openFolder", QStringLiteral("Could not open ") + folder);
}
