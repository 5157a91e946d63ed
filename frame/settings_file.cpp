// The settings folder and the opening of its files.
#include "frame/settings_file.hpp"

#include "engine/io/atomic_file.hpp"
#include "engine/messages.hpp"
#include "engine/os/os.hpp"

#include <cerrno>
#include <cstring>
#include <set>

namespace {

char const settings_folder[] = "Tandril Games/Velmora Sudoku";

// A file the program could not read holds what the player saved all the same: replaced by what the
// program made of nothing, the player's profile would be lost.
std::set<std::string>& unreadable_files()
{
    static std::set<std::string> paths;
    return paths;
}

}  // namespace

std::string settings_file(std::string const& name)
{
    Kt::OS* const os = Kt::os();
    std::string const folder = os->conf_dir(settings_folder);
    if (folder.empty()) {
        // Nothing to read, and writes to an empty name do nothing: the game goes on with defaults.
        static bool told = false;
        if (!told) Kt::say("neither the user database nor $HOME names a home folder, so settings will not be kept");
        told = true;
        return "";
    }
    return os->filepath_merge(folder, name);
}

FILE* open_settings_file(std::string const& path)
{
    errno = 0;
    if (FILE* f = std::fopen(path.c_str(), "rb")) return f;
    int const error = errno;
    // ENOTDIR: a file stands where a folder of the path belongs, so there is no file either.
    if (error == ENOENT || error == ENOTDIR || !unreadable_files().insert(path).second) return nullptr;
    Kt::say("cannot read " + path + " (" + std::strerror(error) + "); it is left as it is, and nothing is saved over it");
    return nullptr;
}

bool save_settings_file(std::string const& path, std::function<void(FILE*)> const& write)
{
    if (unreadable_files().count(path) != 0) return false;
    Kt::io::AtomicFile out(path);
    if (!out.file()) return false;
    write(out.file());
    return out.commit();
}

void remove_stale_settings_temporaries() { Kt::io::remove_stale_temporaries(Kt::os()->conf_dir(settings_folder)); }
