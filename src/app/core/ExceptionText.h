#pragma once

#include <QString>
#include <exception>

// The text form of a failure as the user and the diagnostics see it: "{Type}: {message}" (and the
// detail) for the system's own exceptions, the start error for a program that could not be
// started, what() for anything else.
namespace ExceptionText {

QString of(const std::exception &error);
QString of(std::exception_ptr error);

} // namespace ExceptionText
