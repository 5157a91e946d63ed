// Where the program keeps its saved files, and how it opens them to read.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// The path of the settings file name in the folder "Tandril Games/Velmora Sudoku" under the
// user's settings folder, which is created when missing. Without a home folder: "", which no file
// opens, after saying once on stderr that settings will not be kept.
std::string settings_file(std::string const& name);

// Opens a settings file to read ("rb"); null when it is missing or cannot be read. One that exists
// but cannot be read (permissions, a loop of links) is said once on stderr and is left alone for the
// rest of the run: save_settings_file does not replace it.
FILE* open_settings_file(std::string const& path);

// Replaces the settings file crash-safely with what write puts in it, unless it is to be left
// alone; a failed write leaves the old file. Answers whether the new file is in place.
bool save_settings_file(std::string const& path, std::function<void(FILE*)> const& write);

// Removes what saves killed before they finished left in the settings folder; start-up calls it.
void remove_stale_settings_temporaries();
