/*
 * Turns the two dialog requests into channel calls and checks the shape of the host's answers. A
 * null answer means the user cancelled, and a value of any unexpected type throws a badAnswer
 * exception naming the method.
 */
#include "core/platform/NativeFileDialog.h"

#include "core/platform/MethodChannel.h"
#include "core/platform/NativeChannelException.h"

namespace {

// The detail is the Qt type name of the offending value, or "unknown" when Qt reports none.
NativeChannelException badAnswer(const QString &method, const QVariant &value)
{
    return NativeChannelException(NativeChannelException::Reason::badAnswer,
                                  QStringLiteral("Unexpected answer to %1").arg(method),
                                  QString::fromLatin1(value.typeName() ? value.typeName() : "unknown"));
}

} // namespace

NativeFileDialog::NativeFileDialog(MethodChannel &channel) : _channel(&channel) {}

QVariantMap NativeFileDialog::pickFilesArguments(const QStringList &extensions)
{
    QVariantMap arguments;
    arguments.insert(QStringLiteral("allowedExtensions"), extensions);
    arguments.insert(QStringLiteral("allowMultiple"), true);
    return arguments;
}

QCoro::Task<std::optional<QStringList>> NativeFileDialog::pickFiles(QStringList extensions)
{
    const QString method = QStringLiteral("pickFiles");
    const QVariant arguments = pickFilesArguments(extensions);
    const QVariant answer = co_await _channel->invokeMethod(method, arguments);
    // A null answer (an invalid QVariant) is the host's way of reporting a cancelled dialog, not
    // an error.
    if (answer.isNull())
        co_return std::nullopt;
    // A ready string list is taken whole, while a generic list is checked item by item.
    if (answer.typeId() == QMetaType::QStringList)
        co_return answer.toStringList();
    if (answer.typeId() != QMetaType::QVariantList)
        throw badAnswer(method, answer);
    QStringList paths;
    const QVariantList items = answer.toList();
    for (const QVariant &item : items) {
        // A single non-text item fails the whole answer rather than being skipped.
        if (item.typeId() != QMetaType::QString)
            throw badAnswer(method, item);
        paths << item.toString();
    }
    co_return paths;
}

QCoro::Task<std::optional<QString>> NativeFileDialog::pickDirectory()
{
    const QString method = QStringLiteral("getDirectoryPath");
    const QVariant answer = co_await _channel->invokeMethod(method);
    if (answer.isNull())
        co_return std::nullopt;
    // A folder answer must be one text; a list or any other type is refused.
    if (answer.typeId() != QMetaType::QString)
        throw badAnswer(method, answer);
    co_return answer.toString();
}
