// The exit status every kvn program ends with, so that a script or a build
// treats kvtest, kvfm and kvdb alike.
#pragma once

namespace kvn {

inline constexpr int kExitOk = 0;
// The input was read but not accepted: a script line rejected, a document
// that does not validate, problems found by a check.
inline constexpr int kExitBadInput = 1;
// The program could not do what was asked: bad usage, a file that cannot be
// read or written, no display for a window program.
inline constexpr int kExitCannotRun = 2;

} // namespace kvn
