#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

class MethodChannel;

// The screens' side of the native file and folder dialogs, answered by the host program over the
// channel "virelta/native_file_dialog". Both calls wait without blocking the event loop. A
// failure, an unknown method and an answer of the wrong shape throw NativeChannelException.
class NativeFileDialog {
public:
    static constexpr const char *kChannelName = "virelta/native_file_dialog";

    explicit NativeFileDialog(MethodChannel &channel);

    // "pickFiles" with "allowedExtensions" (as given: "mp4", no dot) and "allowMultiple" true:
    // the chosen files' absolute paths, or none when the user cancelled.
    QCoro::Task<std::optional<QStringList>> pickFiles(QStringList extensions);

    // "getDirectoryPath": the chosen folder's absolute path, or none when the user cancelled.
    QCoro::Task<std::optional<QString>> pickDirectory();

    // The arguments "pickFiles" sends.
    static QVariantMap pickFilesArguments(const QStringList &extensions);

private:
    MethodChannel *_channel;
};
