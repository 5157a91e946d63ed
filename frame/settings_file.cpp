// The settings folder.
#include "frame/settings_file.hpp"

#include "engine/os/os.hpp"
#include "frame/program_messages.hpp"

std::string settings_file(std::string const& name)
{
    Kt::OS* const os = Kt::os();
    std::string const folder = os->conf_dir("Tandril Games/Velmora Sudoku");
    if (folder.empty()) {
        // Nothing to read, and writes to an empty name do nothing: the game goes on with defaults.
        static bool told = false;
        if (!told) tell("neither the user database nor $HOME names a home folder, so settings will not be kept");
        told = true;
        return "";
    }
    return os->filepath_merge(folder, name);
}
