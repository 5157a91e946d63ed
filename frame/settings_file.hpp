// Where the program keeps its saved files.
#pragma once

#include <string>

// The path of the settings file name in the folder "Tandril Games/Velmora Sudoku" under the
// user's settings folder, which is created when missing.
std::string settings_file(std::string const& name);
