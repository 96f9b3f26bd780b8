#pragma once

#include <QString>

// What the desktop does when a task completes, for CompletionActions. The window gives the
// desktop's own (notification, sound, file manager); tests give a recorder.
class CompletionNotifier {
public:
    virtual ~CompletionNotifier() = default;

    // A desktop notification: `title` in bold, `body` (the file) under it. Both are plain text;
    // the notifier escapes what its desktop reads as markup.
    virtual void showNotification(const QString &title, const QString &body) = 0;
    // A short sound.
    virtual void playSound() = 0;
    // The folder in the desktop's file manager.
    virtual void openFolder(const QString &folder) = 0;
};
