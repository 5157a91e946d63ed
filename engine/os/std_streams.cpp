// Standard streams that the program was started without.
#include "engine/os/std_streams.hpp"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Kt {

bool open_closed_std_streams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free number, which is fd: the ones below it are open by now.
        if (::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) == -1) return false;
    }
    return true;
}

}  // namespace Kt
