// The settings store: what it opens to read, when it writes, and what it says when it cannot.
#include "frame/settings_file.hpp"

#include "engine/testing/file_bytes.hpp"
#include "engine/testing/scoped_config_dir.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Kt::testing::file_bytes;
using Kt::testing::write_file;

// How many lines of stderr start with "velmora-sudoku: " + text.
unsigned lines_saying(std::string const& said, std::string const& text)
{
    std::string const line = "velmora-sudoku: " + text;
    unsigned n = 0;
    for (std::size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) {
        n += at == 0 || said[at - 1] == '\n';
    }
    return n;
}

class Store : public ::testing::Test {
protected:
    // Reads the file and answers what the reader was handed: its bytes, or none for no file.
    std::optional<std::string> read(std::string const& stored_form) { return read(path(), stored_form); }
    std::optional<std::string> read(std::string const& file, std::string const& stored_form)
    {
        std::optional<std::string> handed;
        store.read(file, [&](FILE* f) {
            if (f) {
                handed.emplace();
                for (int ch; (ch = std::fgetc(f)) != EOF;) *handed += char(ch);
            }
            return stored_form;
        });
        return handed;
    }
    std::string path() const { return (dir.path() / "player0.dat").string(); }

    Kt::testing::ScopedConfigDir dir;
    SettingsStore store;
};

TEST_F(Store, WhatIsNoRegularFileIsSaidOnceAndLeftAlone)
{
    struct Case {
        char const* what;
        std::function<void(fs::path const&)> make;
        fs::file_type type;
    };
    Case const cases[] = {
        // With no writer, an open that waits for one never ends.
        {"a FIFO", [](fs::path const& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a folder", [](fs::path const& p) { fs::create_directory(p); }, fs::file_type::directory},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::string const file = (dir.path() / c.what).string();
        c.make(file);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(read(file, "defaults"), std::nullopt);
        EXPECT_EQ(read(file, "defaults"), std::nullopt);
        EXPECT_FALSE(store.save(file, "a new player"));
        std::string const said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "velmora-sudoku: cannot read " + file +
                            " (it is not a regular file); it is left as it is, and nothing is saved over it\n");
        EXPECT_EQ(fs::symlink_status(file).type(), c.type);
    }
}

TEST_F(Store, OnlyWhatDiffersFromWhatWasReadOrSavedIsWritten)
{
    // No file: reading gave the defaults, and saving them makes none.
    EXPECT_EQ(read("defaults"), std::nullopt);
    EXPECT_TRUE(store.save(path(), "defaults"));
    EXPECT_FALSE(fs::exists(path()));

    // A file whose stored form is not its bytes (short, damaged, foreign): kept until a change.
    write_file(path(), "foreign");
    EXPECT_EQ(read("defaults"), "foreign");
    EXPECT_TRUE(store.save(path(), "defaults"));
    EXPECT_EQ(file_bytes(path()), "foreign");

    EXPECT_TRUE(store.save(path(), "changed"));
    EXPECT_EQ(file_bytes(path()), "changed");
    // Another copy writes the file now; this one, with nothing new, leaves that alone.
    write_file(path(), "another copy's");
    EXPECT_TRUE(store.save(path(), "changed"));
    EXPECT_EQ(file_bytes(path()), "another copy's");
    EXPECT_TRUE(store.save(path(), "changed again"));
    EXPECT_EQ(file_bytes(path()), "changed again");
}

TEST_F(Store, AFailedSaveIsSaidOncePerFileWithWhyAndTriedAgain)
{
    struct Case {
        char const* what;
        // Puts the obstacle in place and answers the file to save; the second function clears it.
        std::function<std::string()> block;
        std::function<void()> unblock;
        char const* why;
    };
    fs::path const folder = dir.path() / "Tandril Games";
    std::string const in_folder = (folder / "player1.dat").string();
    Case const cases[] = {
        {"the folder's path taken by a file",
         [&] {
             write_file(folder, "in the way");
             return in_folder;
         },
         [&] {
             fs::remove(folder);
             fs::create_directory(folder);
         },
         "Not a directory"},
        {"a folder under the file's name",
         [&] {
             fs::create_directories(in_folder);
             return in_folder;
         },
         [&] { fs::remove(in_folder); }, "Is a directory"},
        // A full disk, for root too: writes past the process's file size limit fail as they would.
        // The limit leaves room for what stderr, captured in a file, is told.
        {"no room for the file",
         [&] {
             fs::create_directory(folder);
             ::signal(SIGXFSZ, SIG_IGN);
             rlimit const small{2048, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &small);
             return in_folder;
         },
         [&] {
             rlimit const none{RLIM_INFINITY, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &none);
             ::signal(SIGXFSZ, SIG_DFL);
         },
         "File too large"},
    };
    // Larger than the file size limit below.
    std::string const profile(4096, 'p');
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        SettingsStore fresh;
        std::string const target = c.block();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(fresh.save(target, profile));
        EXPECT_FALSE(fresh.save(target, profile + "later"));
        c.unblock();
        std::string const said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines_saying(said, "cannot save " + target + " (" + c.why + ")"), 1u) << said;
        EXPECT_EQ(lines_saying(said, ""), 1u) << "said more than once: " << said;
        // Nothing half-written is left, and the next save goes through.
        EXPECT_FALSE(fs::is_regular_file(target));
        EXPECT_TRUE(fresh.save(target, profile + "later"));
        EXPECT_EQ(file_bytes(target), profile + "later");
    }
}

TEST_F(Store, AReadOnlyFolderIsSaidWhenSavingFails)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder all the same";
    fs::path const folder = dir.path() / "Tandril Games";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::string const target = (folder / "player1.dat").string();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.save(target, "bytes"));
    std::string const said = ::testing::internal::GetCapturedStderr();
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(lines_saying(said, "cannot save " + target + " (Permission denied)"), 1u) << said;
}

}  // namespace
