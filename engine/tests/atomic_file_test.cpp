// Crash-safe saving: the target changes only on a commit whose every write succeeded.
#include "engine/io/atomic_file.hpp"
#include "engine/io/file_io.hpp"
#include "engine/testing/scoped_config_dir.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, so a match with non-empty bytes also shows that the
// file exists.
std::string read_all(fs::path const& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when the
// call returns.
void write_all(fs::path const& p, std::string const& s) { std::ofstream(p, std::ios::binary) << s; }

// The empty braces become a default directory_iterator, which marks the end. A temporary left
// behind shows as one entry too many.
std::size_t entries(fs::path const& dir) { return std::distance(fs::directory_iterator(dir), {}); }

TEST(AtomicFile, CommitReplacesTheTargetOnlyThen)
{
    Kt::testing::ScopedConfigDir dir;
    fs::path target = dir.path() / "options.dat";
    write_all(target, "old bytes");
    {
        Kt::io::AtomicFile out(target.string());
        ASSERT_NE(out.file(), nullptr);
        Kt::io::write_string(out.file(), "new");
        // Pushes the new bytes out of the stream's buffer; if they were going straight to the
        // target, the next check would notice.
        std::fflush(out.file());
        EXPECT_EQ(read_all(target), "old bytes");
        EXPECT_TRUE(out.commit());
        EXPECT_FALSE(out.commit());
    }
    // The stored length 4 counts "new" and its closing zero byte, making 4 + 4 = 8 bytes. The
    // explicit 8 is needed because the literal starts with a zero byte, where a plain conversion
    // would stop.
    EXPECT_EQ(read_all(target), std::string("\0\0\0\4new\0", 8));
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(AtomicFile, CommitCreatesAMissingTarget)
{
    Kt::testing::ScopedConfigDir dir;
    fs::path target = dir.path() / "player1.dat";
    Kt::io::AtomicFile out(target.string());
    Kt::io::write_ui8(out.file(), 'P');
    // The object is still alive when the target is read below, so commit itself, not the
    // destructor, must have put the bytes there.
    EXPECT_TRUE(out.commit());
    EXPECT_EQ(read_all(target), "P");
}

TEST(AtomicFile, DestructionWithoutCommitLeavesTheOldFile)
{
    Kt::testing::ScopedConfigDir dir;
    fs::path target = dir.path() / "highscores.dat";
    write_all(target, "keep me");
    {
        Kt::io::AtomicFile out(target.string());
        Kt::io::write_string(out.file(), "lost");
    }
    EXPECT_EQ(read_all(target), "keep me");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(AtomicFile, FailedWriteLeavesTheOldBytesUnchanged)
{
    Kt::testing::ScopedConfigDir dir;
    fs::path target = dir.path() / "player2.dat";
    write_all(target, "the player's data");

    // A file-size limit makes writes fail as a full disk does, even for root.
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default, writing past the limit raises SIGXFSZ and kills the process; with the signal
    // ignored, the write fails with an error instead.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so the saved one can be restored without privileges. The old
    // file's 17 bytes fit under 1000; the 4000 bytes written below do not.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool committed;
    {
        Kt::io::AtomicFile out(target.string());
        ASSERT_NE(out.file(), nullptr);
        for (int i = 0; i < 1000; ++i) Kt::io::write_ui32(out.file(), 0xDEADBEEFu);
        // The stream is buffered, so a failure may surface only when it is flushed; the verdict is
        // therefore taken from commit and not from the single writes.
        committed = out.commit();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler go back before the checks, so that neither test output nor later tests run
    // under them.
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(committed);
    EXPECT_EQ(read_all(target), "the player's data");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(AtomicFile, MissingFolderGivesNoFileAndNoCommit)
{
    Kt::testing::ScopedConfigDir dir;
    Kt::io::AtomicFile out((dir.path() / "missing" / "options.dat").string());
    EXPECT_EQ(out.file(), nullptr);
    EXPECT_FALSE(out.commit());
    // The missing parent folder must not have been created along the way.
    EXPECT_EQ(entries(dir.path()), 0u);
}

TEST(AtomicFile, StaleTemporariesAreRemovedAndASaveUnderWayKeepsItsFile)
{
    Kt::testing::ScopedConfigDir dir;
    fs::path const target = dir.path() / "player0.dat";
    // What killed saves leave, and names that only look alike.
    for (char const* name : {"player0.dat.tmp-a1B2c3", "options.dat.tmp-XyZ789"}) write_all(dir.path() / name, "half");
    // These differ from a temporary's name: the first has no ".tmp-" part, and the other two have
    // three and seven characters after it instead of six.
    for (char const* name : {"player1.dat", "notes.tmp-abc", "x.tmp-abcdefg"}) write_all(dir.path() / name, "keep");
    // The name fits the pattern with six characters, but a folder must stay.
    fs::create_directory(dir.path() / "folder.tmp-abcdef");

    Kt::io::AtomicFile saving(target.string());
    ASSERT_NE(saving.file(), nullptr);
    Kt::io::write_string(saving.file(), "mine");
    // Only the two "half" files count; the temporary that saving holds open must survive, or the
    // commit below could not succeed.
    EXPECT_EQ(Kt::io::remove_stale_temporaries(dir.path().string()), 2u);
    EXPECT_EQ(entries(dir.path()), 5u) << "three look-alikes, the folder and the save under way";
    EXPECT_TRUE(saving.commit());
    EXPECT_EQ(read_all(target), std::string("\0\0\0\5mine\0", 9));
    EXPECT_EQ(read_all(dir.path() / "player1.dat"), "keep");
    EXPECT_EQ(Kt::io::remove_stale_temporaries(dir.path().string()), 0u);
    EXPECT_EQ(Kt::io::remove_stale_temporaries((dir.path() / "missing").string()), 0u);
}

}  // namespace
