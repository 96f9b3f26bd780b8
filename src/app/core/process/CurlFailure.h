#pragma once

#include <QString>

// What a failed curl run means, read from its exit code (curl's man page, "EXIT CODES") and, for
// an HTTP error, the status in its error text. The tool installer and the plugin manager word it
// for what they were fetching.
namespace CurlFailure {

enum class Kind {
    unreachable, // no name, no route, no connection
    noAnswer,    // under the speed limit for the stall time
    notOnServer, // HTTP 404 or 410
    refused,     // any other HTTP error status
    interrupted, // the transfer broke off
    insecure,    // no trustworthy TLS connection
    cannotWrite, // the file could not be written
    other,
};

struct Reading {
    Kind kind = Kind::other;
    int httpStatus = 0; // for notOnServer and refused
};

Reading read(int exitCode, const QString &errorText);

} // namespace CurlFailure
