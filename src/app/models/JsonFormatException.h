#pragma once

#include "core/VireltaException.h"

// A JSON document that is not what its reader expects: not JSON at all, or a key holding a value
// of the wrong type. Text form "JsonFormatException: {message}".
class JsonFormatException : public VireltaException {
public:
    explicit JsonFormatException(QString message)
        : VireltaException(QStringLiteral("JsonFormatException"), std::move(message))
    {
    }
};
