// Crash-safe replacement of a file: write a temporary beside it, then rename it over the target.
#include "engine/io/atomic_file.hpp"

#include "engine/os/os.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Kt::io {

namespace {

// A kill between the temporary's creation and its rename leaves it behind. Each save holds an
// advisory lock on its temporary, which the kernel drops when the process dies however it dies, so
// a stray is told from a save under way at once, with no age limit that would either keep strays
// for its length or take the file of a slow save. An unnamed temporary (O_TMPFILE and linkat)
// would need this all the same where the file system has none, and cannot replace a file by itself.
constexpr char temp_infix[] = ".tmp-";
constexpr std::size_t temp_infix_size = sizeof temp_infix - 1;
constexpr std::size_t temp_suffix_size = 6;  // mkstemp's XXXXXX

bool is_temp_name(char const* name)
{
    std::size_t const n = std::strlen(name);
    if (n <= temp_infix_size + temp_suffix_size) return false;
    return std::strncmp(name + n - temp_suffix_size - temp_infix_size, temp_infix, temp_infix_size) == 0;
}

// A new temporary of the target's naming, locked; -1 when none can be made. A cleaner of another
// copy may take the lock of a file this one has just made and remove it before this one locks it:
// then it is made again.
int make_locked_temp(std::string const& target, std::string& name)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        name = target + temp_infix + std::string(temp_suffix_size, 'X');
        int const fd = ::mkstemp(name.data());
        if (fd < 0) return -1;
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    return -1;
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target))
{
    if (target_.empty()) {
        error_ = ENOENT;
        return;
    }
    // Same folder as the target, so the final rename never crosses a file system.
    std::string name;
    int fd = make_locked_temp(target_, name);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    temp_ = name;
    // mkstemp makes the file private; give it the mode that fopen would have given.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        error_ = errno;
        ::close(fd);
        discard();
    }
}

AtomicFile::~AtomicFile()
{
    // Removed while still locked, so no cleaner mistakes it for a stray in between.
    discard();
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool AtomicFile::commit()
{
    if (!file_) return false;
    // A write that failed earlier left no errno of its own that is sure to be unchanged by now.
    if (std::ferror(file_)) error_ = EIO;
    bool const written = !error_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    if (!written && !error_) error_ = errno;
    // Renamed before the close drops the lock: a closed temporary that still has its name would
    // look like a stray to a copy starting up.
    bool const renamed = written && os()->filepath_rename(temp_, target_);
    if (written && !renamed) error_ = errno;
    if (renamed) temp_.clear();
    discard();
    std::fclose(file_);
    file_ = nullptr;
    return renamed;
}

void AtomicFile::discard()
{
    if (!temp_.empty()) os()->filepath_remove(temp_);
    temp_.clear();
}

unsigned remove_stale_temporaries(std::string const& folder)
{
    DIR* const dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int const dir_fd = ::dirfd(dir);
    unsigned removed = 0;
    while (dirent const* e = ::readdir(dir)) {
        if (!is_temp_name(e->d_name)) continue;
        int const fd = ::openat(dir_fd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held, named;
        // Removed only when it is still the file under that name: a save may have renamed it over
        // its target since it was opened here.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::fstatat(dir_fd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev && S_ISREG(named.st_mode) && ::unlinkat(dir_fd, e->d_name, 0) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

}  // namespace Kt::io
