// Standard streams that the program was started without are opened onto /dev/null.
#include "engine/os/std_streams.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool same_file(struct stat const& a, struct stat const& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// In the child of a death test: closes the descriptors, opens the closed ones and answers by its
// exit status: 0 when every closed one is /dev/null, every open one untouched and the next file
// opened takes a number above 2.
[[noreturn]] void close_and_reopen(std::set<int> const& closed)
{
    struct stat null_stat = {};
    struct stat before[3] = {};
    if (::stat("/dev/null", &null_stat) != 0) std::_Exit(10);
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fstat(fd, &before[fd]) != 0) std::_Exit(11);
        if (closed.count(fd)) ::close(fd);
    }
    if (!Kt::open_closed_std_streams()) std::_Exit(12);
    for (int fd = 0; fd <= 2; ++fd) {
        struct stat now = {};
        if (::fstat(fd, &now) != 0) std::_Exit(20 + fd);
        if (!same_file(now, closed.count(fd) ? null_stat : before[fd])) std::_Exit(30 + fd);
    }
    int const next = ::open("/dev/null", O_RDONLY);
    std::_Exit(next > 2 ? 0 : 40);
}

TEST(StdStreamsDeathTest, ClosedOnesBecomeDevNullAndOpenOnesStay)
{
    for (std::set<int> const& closed : {std::set<int>{}, {2}, {1}, {0, 2}, {0, 1, 2}})
        EXPECT_EXIT(close_and_reopen(closed), ::testing::ExitedWithCode(0), "") << closed.size() << " closed";
}

}  // namespace
