/*
 * Builds the exception's text once at construction from the type name, the message and the
 * optional detail.
 */
#include "core/VireltaException.h"

VireltaException::VireltaException(QString typeName, QString message, std::optional<QString> detail,
                                   std::optional<int> code)
    : _typeName(std::move(typeName)), _message(std::move(message)), _detail(std::move(detail)), _code(code)
{
    // what() hands out a pointer into this member, so the text lives as long as the exception.
    _what = toString().toUtf8();
}

QString VireltaException::toString() const
{
    QString text = _typeName + QStringLiteral(": ") + _message;
    if (_detail)
        text += QLatin1Char('\n') + *_detail;
    return text;
}

const char *VireltaException::what() const noexcept
{
    return _what.constData();
}
