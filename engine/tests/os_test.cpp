// The Linux platform layer: path rules, the settings folder, environment, processes, executables.
#include "engine/os/os_linux.hpp"
#include "engine/testing/scoped_config_dir.hpp"
#include "engine/testing/unknown_user.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into old_ before the change, because the pointer getenv returns may
    // not survive setenv. A null value unsets the variable, which is a different state from
    // setting it to an empty string; the tests below use both.
    ScopedEnv(char const* name, char const* value) : name_(name)
    {
        if (char const* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // A variable that did not exist before is unset again rather than left empty. Nested guards on
    // the same name unwind in reverse order, so each one puts back what it found.
    ~ScopedEnv()
    {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard. The callers pass string
    // literals.
    char const* name_;
    // No value means the variable was not set at all; an empty string means it was set to nothing.
    std::optional<std::string> old_;
};

void make_file(fs::path const& p, std::string const& text, fs::perms perms)
{
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the permissions change. That order also lets the final mode be one without write access.
    std::ofstream(p) << text;
    fs::permissions(p, perms);
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
std::string read_all(fs::path const& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A started program may take its time on a busy machine; a minute is more than it ever needs.
bool wait_for(fs::path const& p)
{
    // The steady clock keeps the limit at sixty seconds even when the system time is changed
    // meanwhile.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(p) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks once more instead of reporting which condition ended the loop, so a file that appears
    // right at the deadline still counts.
    return fs::exists(p);
}

TEST(OsLinux, PathRules)
{
    Kt::OS* os = Kt::os();
    struct Merge {
        char const* a;
        char const* b;
        char const* merged;
    };
    // An empty side adds no separator, so "" and "x" give "x". A slash already at the end is not
    // folded: "a/" and "b" give "a//b".
    for (Merge m : {Merge{"", "x", "x"}, {"a", "", "a"}, {"a", "b", "a/b"}, {"", "", ""}, {"a/", "b", "a//b"}})
        EXPECT_EQ(os->filepath_merge(m.a, m.b), m.merged) << m.a << " + " << m.b;
    struct Dir {
        char const* path;
        char const* dir;
    };
    // The result is what stands before the last slash. "abc" has no slash and "/abc" has nothing
    // before it, so both give an empty string and the root is not reported as "/".
    for (Dir d : {Dir{"a/b/c", "a/b"}, {"abc", ""}, {"/abc", ""}, {"", ""}, {"/a/b", "/a"}})
        EXPECT_EQ(os->filepath_dirname(d.path), d.dir) << d.path;
    EXPECT_TRUE(os->filepath_is_absolute("/x"));
    EXPECT_FALSE(os->filepath_is_absolute("x"));
    // An empty path is neither absolute nor relative, so one predicate cannot be replaced by the
    // negation of the other.
    EXPECT_FALSE(os->filepath_is_absolute(""));
    EXPECT_TRUE(os->filepath_is_relative("x/y"));
    EXPECT_FALSE(os->filepath_is_relative("/x"));
    EXPECT_FALSE(os->filepath_is_relative(""));
    // Repeated calls hand out the same object, so state kept in it is shared by its users.
    EXPECT_EQ(Kt::os(), os);
}

TEST(OsLinux, MkdirRecursiveCreatesMissingLevelsOnly)
{
    Kt::testing::ScopedConfigDir dir;
    Kt::OS* os = Kt::os();
    // Neither "one" nor "two" exists yet, so a single call has to make both levels.
    std::string deep = (dir.path() / "one" / "two").string();
    EXPECT_TRUE(os->filepath_mkdir_recursive(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_FALSE(os->filepath_mkdir_recursive(deep));  // already there: every level fails
    EXPECT_FALSE(os->filepath_mkdir_recursive(""));
    EXPECT_FALSE(os->filepath_mkdir(""));
}

TEST(OsLinux, SettingsFolderFollowsXdgConfigHome)
{
    Kt::testing::ScopedConfigDir dir;
    Kt::OS* os = Kt::os();
    std::string conf = os->conf_dir("Tandril Games/Velmora Sudoku");
    EXPECT_EQ(conf, (dir.path() / "Tandril Games" / "Velmora Sudoku").string());
    EXPECT_TRUE(fs::is_directory(conf));
    // The folder exists by now, a case in which filepath_mkdir_recursive returns false. conf_dir
    // must still return the path and not treat that as a failure.
    EXPECT_EQ(os->conf_dir("Tandril Games/Velmora Sudoku"), conf);

    std::string home_config = os->filepath_merge(os->home_dir(), ".config");
    // A value that is not an absolute path counts as not set: both the relative and the empty one
    // fall back to .config under the home.
    for (char const* not_absolute : {"relative/dir", ""}) {
        ScopedEnv xdg("XDG_CONFIG_HOME", not_absolute);
        EXPECT_EQ(os->application_data_dir(), home_config) << '"' << not_absolute << '"';
    }
    ScopedEnv unset("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(os->application_data_dir(), home_config);
}

// Each case runs as a user without a database entry, which leaves $HOME as the only source for the
// home. An unset, empty or relative $HOME then gives no home, and without an absolute
// $XDG_CONFIG_HOME there is no settings folder either.
TEST(OsLinux, WithoutAUserDatabaseEntryTheHomeIsHomeOrNone)
{
    Kt::testing::ScopedConfigDir dir;
    Kt::testing::open_folder(dir.path());
    fs::path const work = Kt::testing::open_folder(dir.path() / "work");
    std::string const home = Kt::testing::open_folder(dir.path() / "home").string();
    std::string const xdg = Kt::testing::open_folder(dir.path() / "xdg").string();
    std::string const sub = "/Tandril Games/Velmora Sudoku";
    struct Case {
        char const* home;  // $HOME; null: unset
        char const* xdg;   // $XDG_CONFIG_HOME; null: unset
        std::string want;  // the home, the settings base and the settings folder made, each and "|"
    };
    // Three bars alone mean that all three parts are empty. The last case has no home but an
    // absolute settings base, so its first part is empty while the settings folder is still made.
    Case const cases[] = {
        {home.c_str(), nullptr, home + "|" + home + "/.config|" + home + "/.config" + sub + "|"},
        {nullptr, nullptr, "|||"},
        {"", nullptr, "|||"},
        {"relative/ann", nullptr, "|||"},
        {nullptr, xdg.c_str(), "|" + xdg + "|" + xdg + sub + "|"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.home ? c.home : "no $HOME");
        // The variables are set inside the callback, so they apply just while it runs, and the
        // three answers come back joined in one string to compare with want.
        std::optional<std::string> const got = Kt::testing::as_unknown_user(work, [&c] {
            ScopedEnv home_env("HOME", c.home);
            ScopedEnv config("XDG_CONFIG_HOME", c.xdg);
            Kt::OS* os = Kt::os();
            std::string const conf = os->conf_dir("Tandril Games/Velmora Sudoku");
            // With an error code is_directory does not throw, so an empty or unreachable path
            // simply yields an empty last part.
            std::error_code ec;
            return os->home_dir() + "|" + os->application_data_dir() + "|" + (fs::is_directory(conf, ec) ? conf : "") +
                   "|";
        });
        if (!got) GTEST_SKIP() << "only root can run as a user the user database does not know";
        EXPECT_EQ(*got, c.want);
        // With an empty or relative base, a careless join would make the folder under the current
        // directory. That the work folder stays empty shows nothing was created there.
        EXPECT_TRUE(fs::is_empty(work)) << "a folder relative to where the program runs";
    }
}

TEST(OsLinux, EnvironmentAndTemporaryFolder)
{
    Kt::OS* os = Kt::os();
    // Starts from an unset variable and also cleans up after env_set, since the guard's destructor
    // restores the state from before the test.
    ScopedEnv clear("VELMORA_TEST_VAR", nullptr);
    os->env_set("VELMORA_TEST_VAR", "");
    // Setting an empty value must leave the variable present, not remove it; getenv returns null
    // only for a missing one.
    ASSERT_NE(std::getenv("VELMORA_TEST_VAR"), nullptr);
    EXPECT_STREQ(std::getenv("VELMORA_TEST_VAR"), "");
    os->env_set("VELMORA_TEST_VAR", "1");
    EXPECT_STREQ(std::getenv("VELMORA_TEST_VAR"), "1");

    {
        // An empty TMPDIR is treated like a missing one and gives /tmp.
        ScopedEnv empty("TMPDIR", "");
        EXPECT_EQ(os->tmp_dir(), "/tmp");
    }
    ScopedEnv set("TMPDIR", "/var/tmp");
    EXPECT_EQ(os->tmp_dir(), "/var/tmp");
}

TEST(OsLinux, FileOperations)
{
    Kt::testing::ScopedConfigDir dir;
    Kt::OS* os = Kt::os();
    std::string a = (dir.path() / "a").string(), b = (dir.path() / "b").string();
    make_file(a, "x", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(os->filepath_exists(a));
    // Success is 0 here, unlike the neighbouring calls, which return true.
    EXPECT_EQ(os->filepath_set_utime(a, 1000000000L), 0);
    struct stat st;
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1000000000L);
    EXPECT_TRUE(os->filepath_rename(a, b));
    EXPECT_FALSE(os->filepath_exists(a));
    // The failed rename must leave b in place, because the next line still expects to remove it.
    EXPECT_FALSE(os->filepath_rename(b, ""));
    EXPECT_TRUE(os->filepath_remove(b));
    EXPECT_FALSE(os->filepath_remove(b));
    EXPECT_FALSE(os->filepath_remove(""));
    // By now b is gone, so setting its time has to report an error.
    EXPECT_NE(os->filepath_set_utime(b, 0), 0);
}

TEST(OsLinux, ExecutablesAlongThePath)
{
    Kt::testing::ScopedConfigDir dir;
    Kt::OS* os = Kt::os();
    // The search order is d1, then d2. In d1 "tool" is a folder and "plain" lacks the execute bit,
    // so both lookups have to pass over a first match by name and go on to d2.
    fs::create_directory(dir.path() / "d1");
    fs::create_directory(dir.path() / "d2");
    fs::create_directory(dir.path() / "d1" / "tool");  // a folder is never an executable
    make_file(dir.path() / "d1" / "plain", "", fs::perms::owner_read | fs::perms::owner_write);
    make_file(dir.path() / "d2" / "tool", "#!/bin/sh\n", fs::perms::owner_all);
    make_file(dir.path() / "d2" / "plain", "#!/bin/sh\n", fs::perms::owner_all);

    // The joined string lives until the end of this statement, which is long enough because setenv
    // copies the value.
    ScopedEnv path("PATH", ((dir.path() / "d1").string() + ":" + (dir.path() / "d2").string()).c_str());
    std::string found;
    EXPECT_TRUE(os->find_exe("tool", found));
    EXPECT_EQ(found, (dir.path() / "d2" / "tool").string());
    EXPECT_TRUE(os->find_exe("plain", found));  // d1's is not executable
    EXPECT_EQ(found, (dir.path() / "d2" / "plain").string());
    // A marker value shows that a failed search leaves the output argument alone.
    found = "untouched";
    EXPECT_FALSE(os->find_exe("missing", found));
    EXPECT_EQ(found, "untouched");
    // A name that is already a full path is accepted as well, although it is not a plain name to
    // look up in a PATH folder.
    EXPECT_TRUE(os->find_exe((dir.path() / "d2" / "tool").string(), found));
    EXPECT_FALSE(os->path_is_exe((dir.path() / "d1" / "plain").string()));
    // The names are tried past a miss: "missing" is found nowhere, so "tool" supplies the result.
    EXPECT_TRUE(os->find_first_exe({"missing", "tool"}, found));
    EXPECT_EQ(found, (dir.path() / "d2" / "tool").string());
    EXPECT_FALSE(os->find_first_exe({"missing"}, found));
}

// Arguments reach the program as they are: a shell would have split this one.
char const* const shell_bait = "a; touch b $(id)";

// True when this process has no child at all, running or a zombie.
bool no_child_left()
{
    // With a running child waitpid returns 0, and with a zombie its process id, so both make the
    // result false. Only -1 with ECHILD means no child. A zombie found here is reaped by the call,
    // so asking a second time could give another answer.
    errno = 0;
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// A script named xdg-open stands first in PATH and records its argument count and first argument,
// which shows exactly what browse_to passed on.
TEST(OsLinux, BrowseToPassesTheUrlAsOneArgumentAndLeavesNoChild)
{
    Kt::testing::ScopedConfigDir dir;
    fs::path out = dir.path() / "opened";
    // Written aside and moved into place, so the file never shows half written.
    make_file(dir.path() / "xdg-open",
              "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.string() + ".part' && mv '" + out.string() +
                  ".part' '" + out.string() + "'\n",
              fs::perms::owner_all);
    // The system folders stay in PATH because the script itself needs mv.
    ScopedEnv path("PATH", (dir.path().string() + ":/usr/bin:/bin").c_str());
    // A child left over from earlier would make the same check after browse_to meaningless.
    ASSERT_TRUE(no_child_left());
    // The started program is not a child of this process afterwards, so the test cannot wait for
    // its exit and watches for the output file instead.
    EXPECT_GT(Kt::os()->browse_to(shell_bait), 0);
    EXPECT_TRUE(no_child_left());
    ASSERT_TRUE(wait_for(out));
    // The count 1 followed by the complete text shows that the spaces did not split the argument
    // and that $(id) was not replaced by a command's output.
    EXPECT_EQ(read_all(out), std::string("1|") + shell_bait);

    // PATH now holds one folder, and its xdg-open is removed next, so there is nothing to start.
    // The result is still positive: it does not tell whether the program was found.
    ScopedEnv no_path("PATH", dir.path().string().c_str());
    fs::remove(dir.path() / "xdg-open");
    EXPECT_GT(Kt::os()->browse_to("x"), 0);
    EXPECT_TRUE(no_child_left());
}

TEST(OsLinuxDeathTest, ExecExitsAndStartsTheProgramWithItsArguments)
{
    Kt::testing::ScopedConfigDir dir;
    // The bait contains no slash, so the whole of it is a valid name for one file.
    fs::path made = dir.path() / shell_bait;
    // The call ends its process, so the death test runs it in a child and checks for exit code 0.
    // The exit does not mean touch has finished, hence the wait that follows.
    EXPECT_EXIT(Kt::os()->exec("touch", {made.string()}), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(wait_for(made));
    EXPECT_FALSE(fs::exists(dir.path() / "b"));
}

// Counts how often the depth is asked for.
struct CountingOS : Kt::OS_Linux {
    // Stands in for the real query behind bpp_once, so the test can tell a cached answer from a
    // new one.
    unsigned char bpp() override
    {
        ++asked;
        return 24;
    }
    int asked = 0;
};

TEST(OsLinux, DepthIsAskedOnceAndCopiesKeepTheCache)
{
    CountingOS counting;
    EXPECT_EQ(counting.bpp_once(), 24);
    EXPECT_EQ(counting.bpp_once(), 24);
    EXPECT_EQ(counting.asked, 1);
    // The cast picks construction from the base class. The copy is a plain OS_Linux whose own
    // bpp() gives 0, so the 24 from its bpp_once can only come from the cache it took over.
    Kt::OS_Linux copy(static_cast<Kt::OS const&>(counting));
    EXPECT_EQ(copy.bpp(), 0);
    EXPECT_EQ(copy.bpp_once(), 24);
    Kt::OS_Linux assigned;
    // Assignment has to carry the cached depth too, since this object never asked for it itself.
    assigned = copy;
    EXPECT_EQ(assigned.bpp_once(), 24);
}

TEST(OsLinux, HostDescriptions)
{
    Kt::OS* os = Kt::os();
    EXPECT_FALSE(os->username().empty());
    EXPECT_TRUE(os->filepath_is_absolute(os->home_dir()));
    std::string blob = os->sysinfo_blob();
    // A search that may start only at position 0 is a test for a prefix; the rest of the text
    // depends on the machine.
    EXPECT_EQ(blob.rfind("Linux\nkernel: Linux ", 0), 0u) << blob;
    std::string s;
    // The 7 is a marker: a failed lookup must not write to its output.
    unsigned n = 7;
    EXPECT_FALSE(os->registry_get("k", "n", s, n));
    EXPECT_EQ(n, 7u);
    // On this platform the registry and the messages to other instances report failure, and the
    // clipboard reads as empty text.
    EXPECT_FALSE(os->registry_put("k", "n", "v"));
    EXPECT_FALSE(os->notify_other_instances("a", "b"));
    EXPECT_EQ(os->get_clipboard_text(), "");
}

}  // namespace
