// Test helper: code run in a child process under a user id that the user database does not know,
// as containers often run the program.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Kt::testing {

// What body returns, computed in a child process working in folder under a user id without a user
// database entry; nullopt where this process may not change its user id (only root may). The child
// ends without running exit handlers, so body must not touch the test framework. Every folder
// above folder must let others through.
inline std::optional<std::string> as_unknown_user(std::filesystem::path const& folder,
                                                  std::function<std::string()> const& body)
{
    if (::geteuid() != 0) return std::nullopt;
    uid_t uid = 54321;
    while (::getpwuid(uid)) ++uid;
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t const pid = ::fork();
    if (pid < 0) return "no child";
    if (pid == 0) {
        ::close(fds[0]);
        bool const became = ::chdir(folder.c_str()) == 0 && ::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 &&
                            ::setuid(uid) == 0;
        std::string out = "cannot become an unknown user";
        if (became) {
            // Nothing may leave the child but its answer: the test framework runs in it too.
            try {
                out = body();
            } catch (std::exception const& e) {
                out = std::string("exception: ") + e.what();
            }
        }
        for (std::size_t done = 0; done < out.size();) {
            ssize_t const n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

// A folder anyone may write in, so that a folder made in the wrong place by an unknown user shows.
inline std::filesystem::path open_folder(std::filesystem::path const& p)
{
    std::filesystem::create_directories(p);
    std::filesystem::permissions(p, std::filesystem::perms::all);
    return p;
}

}  // namespace Kt::testing
