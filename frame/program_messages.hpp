// What the program tells the person who started it, on stderr, in its own name.
#pragma once

#include <string>

inline constexpr char program_name[] = "velmora-sudoku";

// Each line of what as "velmora-sudoku: line".
void tell(std::string const& what);
