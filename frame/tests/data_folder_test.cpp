// Finding the data folder beside the program or in its installed place.
#include "frame/data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X characters in place, so it needs a writable
        // string, and root can be set only after the call.
        std::string tmpl = (fs::temp_directory_path() / "velmora-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }

    // What counts as a pack in these tests is a regular file data/q.dat below the given folder.
    static void make_pack(fs::path const& folder)
    {
        fs::create_directories(folder / "data");
        std::ofstream(folder / "data" / "q.dat") << "pack";
    }

    fs::path root;
};

TEST_F(DataFolder, BesideTheProgramFirstThenTheInstalledFolder)
{
    std::string const bin = (root / "bin").string();
    // With no data folder in either place the result is empty.
    EXPECT_EQ(find_data_folder(bin), "");
    EXPECT_EQ(find_data_folder(""), "");

    make_pack(root / "share" / "velmora-sudoku");
    // Compared as a place on disk, so the returned path may be spelled differently from the one
    // built here.
    EXPECT_TRUE(fs::equivalent(find_data_folder(bin), root / "share" / "velmora-sudoku"));

    make_pack(root / "bin");
    // Both places hold a pack now, and the program's own folder wins.
    EXPECT_EQ(find_data_folder(bin), bin);
}

TEST_F(DataFolder, WithoutAPackTheFirstDataFolder)
{
    std::string const bin = (root / "bin").string();
    // A folder named like the pack is not one.
    fs::create_directories(root / "bin" / "data" / "q.dat");
    // No place has a real pack, so the folder that at least contains data is returned.
    EXPECT_EQ(find_data_folder(bin), bin);

    make_pack(root / "share" / "velmora-sudoku");
    EXPECT_TRUE(fs::equivalent(find_data_folder(bin), root / "share" / "velmora-sudoku"));

    fs::remove_all(root / "bin" / "data");
    fs::remove(root / "share" / "velmora-sudoku" / "data" / "q.dat");
    // Only an empty data folder is left in the installed place, and that is enough.
    EXPECT_TRUE(fs::equivalent(find_data_folder(bin), root / "share" / "velmora-sudoku"));
}

TEST(ExecutableFolder, IsTheFolderOfThisTestProgram)
{
    std::string const folder = executable_folder();
    ASSERT_FALSE(folder.empty());
    // This holds only while the test binary is called frame_tests.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "frame_tests"));
}

}  // namespace
