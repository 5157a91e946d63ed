// Finding the program's data folder.
#include "frame/data_folder.hpp"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string find_data_folder(std::string const& exe_dir)
{
    if (exe_dir.empty()) return "";
    fs::path const base(exe_dir);
    for (fs::path const& candidate : {base, base / ".." / "share" / "velmora-sudoku"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / "data" / "q.dat", ec)) return candidate.string();
    }
    return "";
}

std::string executable_folder()
{
    std::error_code ec;
    fs::path const exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    return exe.parent_path().string();
}

bool enter_data_folder()
{
    std::string const folder = find_data_folder(executable_folder());
    return !folder.empty() && ::chdir(folder.c_str()) == 0;
}
