#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class MethodChannel;
struct MethodCall;
class MethodReply;
class QFileDialog;

// The host's side of "virelta/native_file_dialog": answers "pickFiles" and "getDirectoryPath"
// with the platform's file dialogs, anything else with "not implemented". Dialogs are opened
// window-modal with `open()`, never `exec()`, so the event loop runs on while one is shown; the
// answer is sent when the dialog closes (null when cancelled).
class NativeFileDialogChannel {
public:
    // Installs the handler; dialogs are shown over `dialogParent` (may be null).
    static void registerOn(MethodChannel &channel, QWidget *dialogParent);

    // The handler itself.
    static void handle(const MethodCall &call, const MethodReply &reply, QWidget *dialogParent);

    // "allowedExtensions" when it is a list of texts, else none. An entry with a leading dot loses
    // it; an entry that is not a plain extension (letters, digits, "_", "+", "-", inner dots) is
    // refused, so no text from the caller can widen the filter ("*", "mp4 *", "(").
    struct Extensions {
        std::optional<QStringList> list;
        QStringList refused;
    };
    static Extensions readExtensions(const QVariant &value);

    // "미디어 파일 (*.mp4 *.MP4 …)": both cases, since file-system filters may match case.
    static QString nameFilter(const QStringList &extensions);

    // Object names of the dialogs, so tests can find them.
    static constexpr const char *kFilesDialogName = "nativePickFilesDialog";
    static constexpr const char *kDirectoryDialogName = "nativeDirectoryDialog";

private:
    static void pickFiles(const MethodCall &call, const MethodReply &reply, QWidget *dialogParent);
    static void getDirectoryPath(const MethodReply &reply, QWidget *dialogParent);
};
