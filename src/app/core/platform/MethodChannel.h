#pragma once

#include "core/platform/MethodCall.h"
#include "core/platform/MethodReply.h"

#include <QCoroTask>
#include <QObject>
#include <functional>

// A named channel between the application library and its host program: the library sends a
// method name with arguments and waits for the one answer without blocking the event loop; the
// host registers the handler that answers. The handler is called on a later turn of the loop and
// may answer at any time after (a dialog answers when it closes).
class MethodChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const MethodCall &call, const MethodReply &reply)>;

    explicit MethodChannel(QString name, QObject *parent = nullptr);

    const QString &name() const { return _name; }

    // The host's side; replaces an earlier handler.
    void setMethodCallHandler(Handler handler);

    // The answer's value (an invalid QVariant for null). Throws NativeChannelException on an
    // error answer, a not-implemented answer, or when no handler is registered.
    QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = QVariant());

private:
    QString _name;
    Handler _handler;
};
