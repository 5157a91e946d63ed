// Test helper: a fresh temporary settings folder, pointed at by XDG_CONFIG_HOME while it lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace Kt::testing {

// Gives a test its own folder through XDG_CONFIG_HOME, then restores the variable and deletes the
// folder. The environment belongs to the whole process, so overlapping objects must end in reverse
// order of creation.
class ScopedConfigDir {
public:
    ScopedConfigDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs tmpl's own writable buffer.
        char* made = ::mkdtemp(tmpl.data());
        path_ = made ? made : "";
        // Copied before setenv, which may invalidate getenv's pointer; nullopt records that the
        // variable was unset, not empty.
        if (char const* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
        ::setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
    }
    ~ScopedConfigDir()
    {
        if (old_) ::setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScopedConfigDir(ScopedConfigDir const&) = delete;
    ScopedConfigDir& operator=(ScopedConfigDir const&) = delete;

    std::filesystem::path const& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> old_;
};

}  // namespace Kt::testing
