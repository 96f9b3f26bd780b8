#pragma once

#include "core/VireltaException.h"

// A JSON value of the wrong kind where a record expects another ("download_size": 1.5). Readers
// of documents catch it and decide what the fault means for the rest of the document.
class JsonTypeError : public VireltaException {
public:
    explicit JsonTypeError(QString message) : VireltaException(QStringLiteral("TypeError"), std::move(message)) {}
};
