#pragma once

#include <QString>
#include <QVariant>

// The one answer to a method call: a value (a list, a text, or null), an error, or "this method
// is not implemented here".
struct MethodResponse {
    enum class Kind { success, error, notImplemented };

    Kind kind = Kind::success;
    QVariant value;        // success: the result; an invalid QVariant is null
    QString errorCode;     // error only
    QString errorMessage;  // error only
    QVariant errorDetails; // error only

    static MethodResponse success(QVariant value) { return {Kind::success, std::move(value), {}, {}, {}}; }
    static MethodResponse error(QString code, QString message, QVariant details = {})
    {
        return {Kind::error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodResponse notImplemented() { return {Kind::notImplemented, {}, {}, {}, {}}; }
};
