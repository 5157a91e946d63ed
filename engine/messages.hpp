// What the program says on stderr, and its one way to end on a failure it cannot go on from.
#pragma once

#include <string>

namespace Kt {

inline constexpr char program_name[] = "velmora-sudoku";

// Each line of the message on stderr as "velmora-sudoku: line".
void say(std::string const& message);

// Run once by end_with_failure before the process ends; start-up sets SDL's shutdown here, so that
// a full-screen mode gives the desktop back its own. Null ends without it.
void set_failure_shutdown(void (*shutdown)());

// Says the message, runs the failure shutdown and exits with status 1.
[[noreturn]] void end_with_failure(std::string const& message);

}  // namespace Kt
