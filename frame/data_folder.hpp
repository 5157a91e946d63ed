// Finding the folder that holds the program's data, beside the program or where it is installed.
#pragma once

#include <string>

// The folder holding "data/q.dat": the executable's own folder (the build tree), then
// "../share/velmora-sudoku" relative to it (an installed program); failing both, the first of them
// that holds a "data" folder. Empty when neither holds one.
std::string find_data_folder(std::string const& exe_dir);

// The folder of the running executable; empty when it cannot be told.
std::string executable_folder();

// Makes the data folder the working directory; false, with the working directory unchanged,
// when no data folder is found.
bool enter_data_folder();
