// Crash-safe replacement of a file: write a temporary beside it, then rename it over the target.
//
//   Kt::io::AtomicFile out(path);
//   if (FILE* f = out.file()) { Kt::io::write_ui32(f, magic); ... }
//   out.commit();   // true when the new file is in place; otherwise the old one is untouched
#pragma once

#include <cstdio>
#include <string>

namespace Kt::io {

class AtomicFile {
public:
    // Opens a temporary file ("wb") in the target's folder, named after the target with
    // ".tmp-XXXXXX" added, and holds a lock on it until it is renamed or removed; file() is null
    // when that fails.
    explicit AtomicFile(std::string target);
    // Without a successful commit the temporary is removed and the target left as it was.
    ~AtomicFile();
    AtomicFile(AtomicFile const&) = delete;
    AtomicFile& operator=(AtomicFile const&) = delete;

    FILE* file() const { return file_; }
    std::string const& target() const { return target_; }
    // Why the temporary could not be made or the commit failed, as an errno value; 0 before that.
    int error() const { return error_; }

    // Checks that every write succeeded, flushes, syncs to disk, renames over the target and
    // closes; answers whether the new file is in place. The file is closed afterwards either way.
    bool commit();

private:
    void discard();

    std::string target_;
    std::string temp_;
    FILE* file_ = nullptr;
    int error_ = 0;
};

// Removes the temporaries that saves killed before their commit left in folder: those of
// AtomicFile's naming whose lock no process holds. A save that is under way keeps its file.
// Answers how many were removed.
unsigned remove_stale_temporaries(std::string const& folder);

}  // namespace Kt::io
