// Where the program keeps its saved files, and the one store that reads and saves all of them.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

// The path of the settings file name in the folder "Tandril Games/Velmora Sudoku" under the
// user's settings folder, which is created when missing. Without a home folder: "", which no file
// opens, after saying once on stderr that settings will not be kept.
std::string settings_file(std::string const& name);

// The settings files of this run. Each kind (options, player slots, high scores) reads and saves
// through it, so that one rule holds for all: a file is written only when what the program would
// store differs from what reading gave or the last save wrote. A copy that changed nothing then
// writes nothing over another copy's files, and a damaged or foreign file, read as defaults, is
// replaced only once the player changes what it stands for. A file that exists but cannot be read
// is said once and never written over; a save that fails is said once per file.
class SettingsStore {
public:
    // Hands read the file opened to read, or null when there is none or it cannot be read; read
    // answers the bytes the program would save for what it made of that, which then count as what
    // the file holds. The open cannot block: a FIFO, a device or a folder under the name is a file
    // that cannot be read.
    void read(std::string const& path, std::function<std::string(FILE*)> const& read);

    // Replaces the file crash-safely with bytes unless it holds them already or is left alone; a
    // failed save leaves the old file. Answers whether the file now holds bytes.
    bool save(std::string const& path, std::string const& bytes);

private:
    struct Known {
        // What reading gave or the last save wrote; none before either.
        std::optional<std::string> held;
        bool left_alone = false;
        bool failure_said = false;
    };

    std::map<std::string, Known> files_;
};

// The program's one store.
SettingsStore& settings_store();

// Removes what saves killed before they finished left in the settings folder; start-up calls it.
void remove_stale_settings_temporaries();
