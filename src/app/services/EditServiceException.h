/*
 * Declares the exception EditService throws when it refuses an edit before making a task.
 */
#pragma once

#include "core/VireltaException.h"

class EditServiceException : public VireltaException {
public:
    explicit EditServiceException(QString message)
        : VireltaException(QStringLiteral("EditServiceException"), std::move(message))
    {
    }
};
