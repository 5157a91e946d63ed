// The settings folder.
#include "frame/settings_file.hpp"

#include "engine/os/os.hpp"

std::string settings_file(std::string const& name)
{
    Kt::OS* const os = Kt::os();
    return os->filepath_merge(os->conf_dir("Tandril Games/Velmora Sudoku"), name);
}
