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
    fs::path const candidates[] = {base, base / ".." / "share" / "velmora-sudoku"};
    auto const has_pack = [](fs::path const& c, std::error_code& ec) {
        return fs::is_regular_file(c / "data" / "q.dat", ec);
    };
    // A data folder that lost its pack still beats the working directory: the first image then
    // names the missing pack, where the working directory would only lack the puzzle files.
    auto const has_data = [](fs::path const& c, std::error_code& ec) { return fs::is_directory(c / "data", ec); };
    for (auto const& holds : {+has_pack, +has_data})
        for (fs::path const& candidate : candidates) {
            std::error_code ec;
            if (holds(candidate, ec)) return candidate.string();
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
