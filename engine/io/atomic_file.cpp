// Crash-safe replacement of a file: write a temporary beside it, then rename it over the target.
#include "engine/io/atomic_file.hpp"

#include "engine/os/os.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace Kt::io {

AtomicFile::AtomicFile(std::string target) : target_(std::move(target))
{
    if (target_.empty()) return;
    // Same folder as the target, so the final rename never crosses a file system.
    std::string name = target_ + ".tmp-XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) return;
    temp_ = name;
    // mkstemp makes the file private; give it the mode that fopen would have given.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        discard();
    }
}

AtomicFile::~AtomicFile()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
    discard();
}

bool AtomicFile::commit()
{
    if (!file_) return false;
    bool written = !std::ferror(file_) && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && closed && os()->filepath_rename(temp_, target_)) {
        temp_.clear();
        return true;
    }
    discard();
    return false;
}

void AtomicFile::discard()
{
    if (!temp_.empty()) os()->filepath_remove(temp_);
    temp_.clear();
}

}  // namespace Kt::io
