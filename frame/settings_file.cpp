// The settings folder and the store that reads and saves its files.
#include "frame/settings_file.hpp"

#include "engine/io/atomic_file.hpp"
#include "engine/io/file_io.hpp"
#include "engine/messages.hpp"
#include "engine/os/os.hpp"

#include <cerrno>
#include <cstring>

namespace {

char const settings_folder[] = "Tandril Games/Velmora Sudoku";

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

void SettingsStore::read(std::string const& path, std::function<std::string(FILE*)> const& read)
{
    Known& known = files_[path];
    int error = 0;
    FILE* const f = path.empty() ? nullptr : Kt::io::open_to_read(path, error);
    // A file the program could not read holds what the player saved all the same: replaced by what
    // the program made of nothing, the player's profile would be lost. ENOTDIR: a file stands where
    // a folder of the path belongs, so there is no file either.
    if (!f && error != 0 && error != ENOENT && error != ENOTDIR && !known.left_alone) {
        known.left_alone = true;
        Kt::say("cannot read " + path + " (" + Kt::io::open_error_text(error) +
                "); it is left as it is, and nothing is saved over it");
    }
    known.held = read(f);
    if (f) std::fclose(f);
}

bool SettingsStore::save(std::string const& path, std::string const& bytes)
{
    Known& known = files_[path];
    if (known.left_alone) return false;
    if (known.held == bytes) return true;
    Kt::io::AtomicFile out(path);
    int error = out.error();
    if (FILE* const f = out.file()) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) error = errno;
    }
    if (!error && out.commit()) {
        known.held = bytes;
        return true;
    }
    if (!error) error = out.error() ? out.error() : EIO;
    // Without a home folder there is no file to save, and that was said already.
    if (!path.empty() && !known.failure_said) {
        known.failure_said = true;
        Kt::say("cannot save " + path + " (" + std::strerror(error) +
                "); what changed is not kept, and the old file stays as it was");
    }
    return false;
}

SettingsStore& settings_store()
{
    static SettingsStore store;
    return store;
}

void remove_stale_settings_temporaries() { Kt::io::remove_stale_temporaries(Kt::os()->conf_dir(settings_folder)); }
