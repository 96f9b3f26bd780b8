#pragma once

// What virelta's exit status means to a calling script.
namespace ExitCode {

inline constexpr int success = 0;
// Some of the work failed or was refused by a service; each reason went to standard error.
inline constexpr int failure = 1;
// The command line itself was wrong: unknown command or option, a value out of range, a missing file.
inline constexpr int usage = 2;
// Stopped by a signal: 128 + its number (130 for Ctrl-C), as shells report it.
inline constexpr int signalBase = 128;

} // namespace ExitCode
