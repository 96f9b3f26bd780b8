#pragma once

#include "core/VireltaException.h"

// A method call that failed: the handler answered with an error, did not know the method, or
// there was nobody to ask. Text form "NativeChannelException: {message}" and the detail.
class NativeChannelException : public VireltaException {
public:
    enum class Reason { error, notImplemented, noHandler, badAnswer };

    NativeChannelException(Reason reason, QString message, std::optional<QString> detail = std::nullopt,
                           QString errorCode = QString())
        : VireltaException(QStringLiteral("NativeChannelException"), std::move(message), std::move(detail)),
          _reason(reason),
          _errorCode(std::move(errorCode))
    {
    }

    Reason reason() const { return _reason; }
    // The handler's own code of an error answer.
    const QString &errorCode() const { return _errorCode; }

private:
    Reason _reason;
    QString _errorCode;
};
