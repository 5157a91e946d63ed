// Where the program keeps its saved files.
#pragma once

#include <string>

// The path of the settings file name in the folder "Tandril Games/Velmora Sudoku" under the
// user's settings folder, which is created when missing. Without a home folder: "", which no file
// opens, after saying once on stderr that settings will not be kept.
std::string settings_file(std::string const& name);
