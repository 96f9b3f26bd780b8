/*
 * Serves file and folder dialog requests that arrive on a method channel. registerOn installs
 * handle, which dispatches by method name to pickFiles or getDirectoryPath. Each of these builds a
 * QFileDialog and passes it to answerWhenClosed, which opens it without blocking and replies when
 * it finishes. pickFiles first checks "allowedExtensions" with readExtensions and turns them into
 * a name filter with nameFilter. It then checks the chosen files again with hasExtension.
 */
#include "NativeFileDialogChannel.h"

#include "core/Diagnostics.h"
#include "core/platform/MethodCall.h"
#include "core/platform/MethodChannel.h"
#include "core/platform/MethodReply.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The answer is sent once, when the dialog closes (accepted or not), and the dialog then goes.
void answerWhenClosed(QFileDialog *dialog, const MethodReply &reply, std::function<QVariant(QFileDialog &)> accepted)
{
    // The lambda holds copies of reply and the extractor, so both outlive this call. Because the
    // dialog is the context object, the connection goes away when the dialog is deleted.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, reply, accepted](int result) {
        // A cancelled dialog answers with a null QVariant, not an empty list.
        reply.success(result == QDialog::Accepted ? accepted(*dialog) : QVariant());
        dialog->deleteLater();
    });
    dialog->open();
}

bool hasExtension(const QString &path, const QStringList &extensions)
{
    for (const QString &extension : extensions) {
        // The dot is part of the match, so "mp4" accepts "a.MP4" but not "amp4".
        if (path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

void NativeFileDialogChannel::registerOn(MethodChannel &channel, QWidget *dialogParent)
{
    // If the window is destroyed before a later call, the QPointer becomes null, and dialogs then
    // open with no parent instead of over a deleted widget.
    QPointer<QWidget> parent(dialogParent);
    channel.setMethodCallHandler(
        [parent](const MethodCall &call, const MethodReply &reply) { handle(call, reply, parent.data()); });
}

void NativeFileDialogChannel::handle(const MethodCall &call, const MethodReply &reply, QWidget *dialogParent)
{
    if (call.method == QLatin1String("pickFiles"))
        pickFiles(call, reply, dialogParent);
    else if (call.method == QLatin1String("getDirectoryPath"))
        getDirectoryPath(reply, dialogParent);
    else
        reply.notImplemented();
}

NativeFileDialogChannel::Extensions NativeFileDialogChannel::readExtensions(const QVariant &value)
{
    Extensions result;
    QStringList texts;
    // Both a QStringList and a QVariantList of strings are accepted. Any other type, or a list
    // that holds a non-string, returns with list unset and refused empty, so pickFiles shows every
    // file.
    if (value.typeId() == QMetaType::QStringList) {
        texts = value.toStringList();
    } else if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList items = value.toList();
        for (const QVariant &item : items) {
            if (item.typeId() != QMetaType::QString)
                return result;
            texts << item.toString();
        }
    } else {
        return result;
    }
    // The pattern is anchored, so the whole extension must match: "tar.gz" passes, while "mp4 *"
    // and "*" do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_+-]+(\\.[A-Za-z0-9_+-]+)*$"));
    QStringList list;
    for (const QString &text : std::as_const(texts)) {
        // Only one leading dot is removed, so "..mp4" keeps a dot and then fails the pattern.
        const QString extension = text.startsWith(QLatin1Char('.')) ? text.mid(1) : text;
        if (plain.match(extension).hasMatch())
            list << extension;
        else
            result.refused << text;
    }
    result.list = list;
    return result;
}

QString NativeFileDialogChannel::nameFilter(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions) {
        patterns << QStringLiteral("*.") + extension.toLower();
        // An extension without letters, such as "264", has the same upper and lower form and gets
        // only one pattern.
        if (extension.toLower() != extension.toUpper())
            patterns << QStringLiteral("*.") + extension.toUpper();
    }
    // This removes repeats when the caller gives the same extension in two cases, e.g. "mp4" and
    // "MP4".
    patterns.removeDuplicates();
    return QCoreApplication::translate("NativeFileDialogChannel", "미디어 파일") + QStringLiteral(" (")
           + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void NativeFileDialogChannel::pickFiles(const MethodCall &call, const MethodReply &reply, QWidget *dialogParent)
{
    const QVariantMap arguments = call.argumentMap();
    const Extensions extensions = readExtensions(arguments.value(QStringLiteral("allowedExtensions")));
    // Any refused entry fails the whole call, naming each offending text, and no dialog opens.
    if (!extensions.refused.isEmpty()) {
        reply.error(QStringLiteral("bad-arguments"), QStringLiteral("Not a file extension"),
                    extensions.refused.join(QStringLiteral(", ")));
        return;
    }
    const QVariant multiple = arguments.value(QStringLiteral("allowMultiple"));
    // Only a real boolean true allows several files; a string "true" or a number does not.
    const bool allowMultiple = multiple.typeId() == QMetaType::Bool && multiple.toBool();
    // An unset list becomes empty, which means no name filter and no check on the chosen files.
    const QStringList allowed = extensions.list.value_or(QStringList());

    auto *dialog = new QFileDialog(dialogParent);
    dialog->setObjectName(QLatin1String(kFilesDialogName));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!allowed.isEmpty())
        dialog->setNameFilter(nameFilter(allowed));
    answerWhenClosed(dialog, reply, [allowed](QFileDialog &closed) {
        // A typed name can get past the dialog's filter; only files of the asked types go back.
        QVariantList paths;
        const QStringList chosen = closed.selectedFiles();
        for (const QString &path : chosen) {
            if (allowed.isEmpty() || hasExtension(path, allowed))
                paths << QFileInfo(path).absoluteFilePath();
            else
                Diagnostics::print("NativeFileDialogChannel.pickFiles", QStringLiteral("Not of the asked types: ") + path);
        }
        return QVariant(paths);
    });
}

void NativeFileDialogChannel::getDirectoryPath(const MethodReply &reply, QWidget *dialogParent)
{
    auto *dialog = new QFileDialog(dialogParent);
    dialog->setObjectName(QLatin1String(kDirectoryDialogName));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    answerWhenClosed(dialog, reply, [](QFileDialog &closed) {
        const QStringList chosen = closed.selectedFiles();
        // Only the first selection is returned, as one absolute path string rather than a list.
        return chosen.isEmpty() ? QVariant() : QVariant(QFileInfo(chosen.first()).absoluteFilePath());
    });
}
