#pragma once

#include <QString>
#include <exception>
#include <optional>

// Base of every typed failure: a message, sometimes a code or a detail. Its text form is
// "{Type}: {message}", followed by a new line and the detail when there is one. The message is for
// the log; a thrower that knows how to put the failure to the user gives a reason too, a short
// sentence in the user's words that FailureReason shows as the headline.
class VireltaException : public std::exception {
public:
    VireltaException(QString typeName, QString message, std::optional<QString> detail = std::nullopt,
                     std::optional<int> code = std::nullopt);

    const QString &typeName() const { return _typeName; }
    const QString &message() const { return _message; }
    const std::optional<QString> &detail() const { return _detail; }
    const std::optional<int> &code() const { return _code; }
    // Empty when the thrower has no sentence of its own.
    const QString &reason() const { return _reason; }

    QString toString() const;
    const char *what() const noexcept override;

protected:
    void setReason(QString reason) { _reason = std::move(reason); }

private:
    QString _typeName;
    QString _message;
    std::optional<QString> _detail;
    std::optional<int> _code;
    QString _reason;
    QByteArray _what;
};

// The plain failure of the download service and the tool installer: "Exception: {message}".
class PlainException : public VireltaException {
public:
    explicit PlainException(QString message, QString reason = QString())
        : VireltaException(QStringLiteral("Exception"), std::move(message))
    {
        setReason(std::move(reason));
    }
};
