// The Linux implementation of the platform interface.
#include "engine/os/os_linux.hpp"

#include "engine/util.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace Kt {

namespace {

// Implements the platform interface on POSIX calls, the environment and the user database.
// Settings paths are built in layers: conf_dir asks application_data_dir, which falls back on
// home_dir, and an empty string at any layer means there is no folder and is passed up. Programs
// are started from a forked process through execvp, without a shell. Calls with no counterpart
// here do nothing or answer empty, 0 or false. The one instance comes from os().
passwd const* user_entry() { return ::getpwuid(::getuid()); }

std::string env_or_empty(char const* name)
{
    // getenv gives null for an unset name, and a std::string must not be built from null.
    char const* v = std::getenv(name);
    return v ? v : "";
}

// Replaces the calling process by prog with argv prog, args...; exits 1 when that fails.
[[noreturn]] void exec_or_exit(std::string const& prog, std::vector<std::string> const& args)
{
    std::vector<char*> argv;
    // execvp wants writable strings ended by a null pointer. The copies are not released, as the
    // process is either replaced or ends.
    argv.push_back(util::dupc_str(prog));
    for (std::string const& a : args) argv.push_back(util::dupc_str(a));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(1);
}

// Appends a whole file; a file that cannot be opened adds nothing.
void append_file(std::string& out, char const* path)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) return;
    char buf[1024];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
}

}  // namespace

OS_Linux& OS_Linux::operator=(OS_Linux const& o)
{
    OS::operator=(o);
    return *this;
}

std::string OS_Linux::username()
{
    // Copied into a string at once: getpwuid's record may be overwritten by a later lookup.
    if (passwd const* pw = user_entry(); pw && pw->pw_name) return pw->pw_name;
    if (char const* u = std::getenv("USER")) return u;
    if (char const* u = std::getenv("USERNAME")) return u;
    return "";
}

std::string OS_Linux::home_dir()
{
    passwd const* pw = user_entry();
    if (pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    // A user id the user database does not know, as containers often run under. A relative $HOME
    // would put the settings wherever the program happens to run.
    std::string home = env_or_empty("HOME");
    return filepath_is_absolute(home) ? home : "";
}

std::string OS_Linux::application_data_dir()
{
    std::string xdg = env_or_empty("XDG_CONFIG_HOME");
    // Unset, empty and relative values all fail this test and fall through to the home folder.
    if (filepath_is_absolute(xdg)) return xdg;
    std::string home = home_dir();
    // Merging with an empty home would give the relative path .config.
    return home.empty() ? "" : filepath_merge(home, ".config");
}

std::string OS_Linux::conf_dir(std::string const& sub)
{
    std::string base = application_data_dir();
    if (base.empty()) return "";
    std::string p = filepath_merge(base, sub);
    // The answer is not used, as false also stands for a folder that already exists.
    filepath_mkdir_recursive(p);
    filepath_set_hidden(p, true);
    return p;
}

std::string OS_Linux::tmp_dir()
{
    std::string t = env_or_empty("TMPDIR");
    return t.empty() ? "/tmp" : t;
}

int OS_Linux::browse_to(std::string const& url)
{
    // The handler runs in a grandchild, which the system adopts; the child only forks it, reports
    // its id through the pipe and exits, and is reaped here at once, so no call leaves a zombie.
    int report[2];
    // Close-on-exec keeps both pipe ends out of the started handler.
    if (::pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // A failed fork leaves -1 here, which is sent like an id and becomes the caller's answer.
        pid_t handler = ::fork();
        if (handler == 0) exec_or_exit("xdg-open", {url});
        bool sent = ::write(report[1], &handler, sizeof handler) == static_cast<ssize_t>(sizeof handler);
        ::_exit(sent ? 0 : 1);
    }
    ::close(report[1]);
    pid_t handler = -1;
    if (child > 0) {
        // Waiting before reading cannot block the child: one process id fits in the pipe. A signal
        // only repeats the wait.
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        if (::read(report[0], &handler, sizeof handler) != static_cast<ssize_t>(sizeof handler)) handler = -1;
    }
    ::close(report[0]);
    return handler;
}

void OS_Linux::exec(std::string const& prog, std::vector<std::string> const& args)
{
    // prog runs in the child under a new process id, while this process leaves through std::exit
    // and so runs its exit handlers.
    pid_t pid = ::fork();
    if (pid == 0) exec_or_exit(prog, args);
    // A fork that failed started nothing, and must not look like success.
    std::exit(pid < 0 ? 1 : 0);
}

void OS_Linux::env_set(std::string const& name, std::string const& value)
{
    // putenv keeps the pointer: the copy is never released.
    ::putenv(util::dupc_str(name + "=" + value));
}

void OS_Linux::set_title_icon(std::string const&, unsigned) {}
void OS_Linux::window_to_back() {}
void OS_Linux::error_dialog(std::string const&, bool) {}
unsigned char OS_Linux::bpp() { return 0; }

void OS_Linux::sleep_ms(unsigned ms) { ::usleep(ms * 1000u); }

bool OS_Linux::filepath_exists(std::string const& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::string OS_Linux::filepath_dirname(std::string const& p)
{
    std::string::size_type slash = p.rfind('/');
    // /a/b gives /a, while /a and a both give an empty string, which is where
    // filepath_mkdir_recursive stops.
    return slash == std::string::npos ? "" : p.substr(0, slash);
}

bool OS_Linux::filepath_is_relative(std::string const& p) { return !p.empty() && p[0] != '/'; }
bool OS_Linux::filepath_is_absolute(std::string const& p) { return !p.empty() && p[0] == '/'; }

std::string OS_Linux::filepath_merge(std::string const& a, std::string const& b)
{
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "/" + b;
}

bool OS_Linux::filepath_remove(std::string const& p) { return !p.empty() && ::unlink(p.c_str()) == 0; }

void OS_Linux::filepath_set_hidden(std::string const&, bool) {}

bool OS_Linux::filepath_mkdir(std::string const& p) { return !p.empty() && ::mkdir(p.c_str(), 0755) == 0; }

int OS_Linux::filepath_set_utime(std::string const& p, long t)
{
    utimbuf times{static_cast<time_t>(t), static_cast<time_t>(t)};
    return ::utime(p.c_str(), &times);
}

std::string OS_Linux::get_clipboard_text() { return ""; }

bool OS_Linux::registry_get(std::string const&, std::string const&, std::string&, unsigned&) { return false; }
bool OS_Linux::registry_put(std::string const&, std::string const&, std::string const&) { return false; }
bool OS_Linux::notify_other_instances(std::string const&, std::string const&) { return false; }

bool OS_Linux::path_is_exe(std::string const& p)
{
    struct stat st;
    // Folders carry execute bits too, so only regular files count; stat follows links.
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Mode 0755 passes here for everyone; 0700 only at the last test, for its owner.
    if (st.st_mode & S_IXOTH) return true;
    if ((st.st_mode & S_IXGRP) && st.st_gid == ::getgid()) return true;
    return (st.st_mode & S_IXUSR) && st.st_uid == ::getuid();
}

bool OS_Linux::find_exe(std::string const& name, std::string& out)
{
    // out is written only on a match, so a failed search leaves it as it was.
    auto accept = [&](std::string const& candidate) {
        if (!path_is_exe(candidate)) return false;
        out = candidate;
        return true;
    };
    if (!name.empty() && name[0] == '/') return accept(name);
    char const* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type colon = dirs.find(':', start);
        // On the last entry colon is npos, and the huge length makes substr take the rest.
        if (accept(dirs.substr(start, colon - start) + "/" + name)) return true;
        if (colon == std::string::npos) return false;
        start = colon + 1;
    }
}

std::string OS_Linux::sysinfo_blob()
{
    std::string out = "Linux\n";
    utsname u;
    if (::uname(&u) == 0) {
        out += std::string("kernel: ") + u.sysname + " " + u.release + " " + u.version + " " + u.machine + "\n";
    }
    // A missing file adds nothing, so the text may end with the kernel line.
    append_file(out, "/etc/os-release");
    return out;
}

OS* os()
{
    static OS* const instance = new OS_Linux();
    return instance;
}

}  // namespace Kt
