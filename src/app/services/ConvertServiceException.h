#pragma once

#include "core/VireltaException.h"

// A conversion that cannot be set up: "ConvertServiceException: {message}".
class ConvertServiceException : public VireltaException {
public:
    explicit ConvertServiceException(QString message)
        : VireltaException(QStringLiteral("ConvertServiceException"), std::move(message))
    {
    }
};
