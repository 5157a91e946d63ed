// Player profiles: the file's exact bytes, damaged and foreign files, the current slot, deleting.
#include "game/player.hpp"

#include "engine/testing/scoped_config_dir.hpp"
#include "game/tests/test_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game_testing::file_bytes;
using game_testing::hex;
using game_testing::write_file;

// The slots are process-wide: every test starts from the state of a first run.
class PlayerTest : public ::testing::Test {
protected:
    // set_cur() comes first because it flags the slot it chooses. The loop then takes the flag
    // away, which leaves slot 0 current but unflagged. Some tests call this again between cases;
    // it resets the slots in memory and leaves the files alone.
    void SetUp() override
    {
        Player::set_cur(0);
        for (Player& p : Player::plist()) {
            p.current = false;
            p.clear();
        }
    }

    // Writes a profile into slot n's file with the program's own writer.
    static void store(unsigned n, Player const& p)
    {
        // Writes past save_all(), so the file can differ from the slot in memory and hold values
        // exactly as given, even those out of range.
        FILE* f = std::fopen(Player::filename(n).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        p.save(f);
        std::fclose(f);
    }

    // The numbers differ from field to field, so two fields swapped in the file would show up in
    // the bytes or after reading back.
    static Player ann()
    {
        Player p;
        p.name = "Ann";
        p.empty = false;
        p.current = true;
        p.show_how_to_play = true;
        p.game_type = Player::difficult;
        p.background_counter = 7;
        p.best_ranks = {5, 0, 3, 0};
        p.time = 1000;
        return p;
    }

    // Each test gets a folder of its own and so starts without profile files.
    Kt::testing::ScopedConfigDir dir_;
};

// Numbers are stored big-endian. After the magic and the version comes the name's length, 4, which
// counts the closing zero of "Ann". Then come the time, 0x3E8 = 1000, the flags empty, current and
// how-to-play, the type 2, the counter 7 and the four ranks.
std::string const ann_bytes = hex(
    "50 70 B6 F4  00 00 00 00  00 00 00 04 41 6E 6E 00  00 00 03 E8  00 01 01"
    "  00 00 00 02  00 00 00 07  00 00 00 05 00 00 00 00 00 00 00 03 00 00 00 00") +
    std::string(32, '\0');

TEST_F(PlayerTest, FileIsWrittenByteForByteAndReadBack)
{
    // 8 for magic and version, 8 for the name, 4 for the time, 3 flags, 4 for the type, 4 for the
    // counter, 16 for the ranks and 32 zeros make 79.
    ASSERT_EQ(ann_bytes.size(), 79u);
    Player::get(2) = ann();
    // With the flag off first, the 01 found in the file must come from set_cur().
    Player::get(2).current = false;
    Player::set_cur(2);
    // Set so that the comparison below shows this state is not part of the file. After read_all()
    // it is false again.
    Player::get(2).in_progress = true;
    Player::save_all();

    fs::path const folder = dir_.path() / "Tandril Games" / "Velmora Sudoku";
    EXPECT_EQ(Player::filename(2), (folder / "player2.dat").string());
    EXPECT_EQ(file_bytes(folder / "player2.dat"), ann_bytes);
    // An untouched slot: the name "empty", flagged empty, not current, showing how-to-play.
    EXPECT_EQ(file_bytes(folder / "player0.dat"),
              hex("50 70 B6 F4 00 00 00 00 00 00 00 06 65 6D 70 74 79 00 00 00 00 00 01 00 01") +
                  std::string(56, '\0'));
    // Only the five profiles: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 5);

    // Changes the slot in memory, so the name compared below can only come from the file.
    Player::get(2).name = "changed";
    Player::read_all();
    Player const& p = Player::get(2);
    Player const want = ann();
    EXPECT_EQ(p.name, want.name);
    EXPECT_EQ(p.time, want.time);
    EXPECT_FALSE(p.in_progress);
    EXPECT_EQ(p.empty, want.empty);
    EXPECT_EQ(p.current, want.current);
    EXPECT_EQ(p.show_how_to_play, want.show_how_to_play);
    EXPECT_EQ(p.game_type, want.game_type);
    EXPECT_EQ(p.background_counter, want.background_counter);
    EXPECT_EQ(p.best_ranks, want.best_ranks);
    EXPECT_TRUE(p.is_cur());
    EXPECT_TRUE(Player::get(0).empty);
}

TEST_F(PlayerTest, ReadAllChoosesTheFirstFlaggedSlot)
{
    struct Case {
        char const* what;
        std::vector<unsigned> flagged;  // slots whose file says current
        bool flagged_empty;             // and those files also say empty
        unsigned want_cur;
    };
    Case const cases[] = {
        {"slots 1 and 3 flagged", {1, 3}, false, 1},
        {"flagged and empty", {4}, true, 4},
        {"none flagged", {}, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test object, so the slots are put back by hand.
        SetUp();
        for (unsigned n = 0; n < Player::slot_count; ++n) {
            bool const flagged = std::find(c.flagged.begin(), c.flagged.end(), n) != c.flagged.end();
            Player p = ann();
            p.name = "P" + std::to_string(n);
            p.current = flagged;
            // A slot that is flagged both current and empty is still chosen, and is no longer
            // empty once it is current.
            p.empty = flagged && c.flagged_empty;
            store(n, p);
        }
        Player::read_all();
        EXPECT_EQ(&Player::cur(), &Player::get(c.want_cur));
        for (unsigned n = 0; n < Player::slot_count; ++n) {
            // Only a slot made current by set_cur keeps its flag, so only it is saved as current.
            bool const chosen = !c.flagged.empty() && n == c.want_cur;
            EXPECT_EQ(Player::get(n).current, chosen) << "slot " << n;
        }
        EXPECT_FALSE(Player::cur().empty);

        Player::save_all();
        std::string const bytes = file_bytes(Player::filename(c.want_cur));
        // The current flag sits after magic, version, a two-letter name, time and the empty flag.
        std::size_t const current_at = 4 + 4 + 7 + 4 + 1;
        // The 7 in the offset is 4 bytes of length plus "P", the digit and a closing zero, so the
        // flag sits at byte 20.
        ASSERT_GT(bytes.size(), current_at);
        EXPECT_EQ(bytes[current_at], c.flagged.empty() ? 0 : 1);
        if (c.flagged.size() > 1) {
            // Slot 3 lost its flag when slot 1 was chosen. That counts as a change, so its file is
            // written again without the flag, and the next start finds one current slot.
            EXPECT_EQ(file_bytes(Player::filename(c.flagged[1]))[current_at], 0);
        }
    }
}

TEST_F(PlayerTest, ForeignAndShortFiles)
{
    std::string flipped = ann_bytes;
    // A single wrong bit in the magic is enough for the whole file to be refused and the slot to
    // get its defaults.
    flipped[3] ^= 0x01;
    // Magic, version, the name "Bob", the time 5 and nothing after it.
    std::string const short_file = hex("50 70 B6 F4 00 00 00 00 00 00 00 04 42 6F 62 00 00 00 00 05");

    struct Case {
        char const* what;
        std::string bytes;
        std::string want_name;
        std::uint32_t want_time;
        bool want_empty;
        bool want_show_how_to_play;
    };
    // A file that ends early is still read, and what it lacks counts as zero bytes, not as the
    // defaults: how-to-play is off for "Bob" but on after a refused file. Cut at 14 bytes, the
    // name announces 4 but has just "An", so two zeros fill it up and the last is dropped as the
    // terminator.
    Case const cases[] = {
        {"magic off by one bit", flipped, "empty", 0, true, true},
        {"no bytes at all", "", "empty", 0, true, true},
        {"ends after the time", short_file, "Bob", 5, false, false},
        {"ends inside the name", ann_bytes.substr(0, 14), std::string("An\0", 3), 0, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(Player::filename(1), c.bytes);
        Player::read_all();
        Player const& p = Player::get(1);
        EXPECT_EQ(p.name, c.want_name);
        EXPECT_EQ(p.time, c.want_time);
        EXPECT_EQ(p.empty, c.want_empty);
        EXPECT_EQ(p.show_how_to_play, c.want_show_how_to_play);
        EXPECT_FALSE(p.current);
        EXPECT_EQ(p.game_type, Player::easy);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(p.best_ranks, (std::array<int, 4>{0, 0, 0, 0}));
    }
}

TEST_F(PlayerTest, ADamagedNameLengthGivesTheDefaultsAndTheFileStaysUntilTheSlotChanges)
{
    std::string flipped = ann_bytes;
    flipped[0] ^= 0x40;
    struct Case {
        char const* what;
        std::string bytes;
    };
    // The name's length sits after the magic and the version; what follows it would read as a
    // nameless current player with a time of 1,634,627,072 ms.
    Case const cases[] = {
        {"a length of 2^31", ann_bytes.substr(0, 8) + hex("80 00 00 00") + ann_bytes.substr(12)},
        {"a length of 2^32 - 1", ann_bytes.substr(0, 8) + hex("FF FF FF FF") + ann_bytes.substr(12)},
        {"a length just past the bound", ann_bytes.substr(0, 8) + hex("00 00 10 01") + ann_bytes.substr(12)},
        {"a foreign magic", flipped},
    };
    // The third length, 0x1001, is 4097, one more than the longest accepted. A length over the
    // bound makes the whole slot fall back to its defaults, the same as a foreign magic.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        write_file(Player::filename(1), c.bytes);
        // Slot 3 is flagged current, so read_all() has a current slot to find even though slot 1
        // is damaged.
        store(3, ann());
        Player::read_all();
        Player::save_all();
        EXPECT_EQ(file_bytes(Player::filename(1)), c.bytes) << "written back before any change";
        EXPECT_FALSE(fs::exists(Player::filename(0))) << "an unchanged slot without a file is written";
        EXPECT_EQ(Player::get(1).name, "empty");
        EXPECT_TRUE(Player::get(1).empty);
        EXPECT_TRUE(Player::get(3).is_cur());
        // Once the player changes the slot, it is saved like any other.
        Player::get(1).name = "Bo";
        Player::get(1).empty = false;
        Player::save_all();
        // Reading the name back shows that the damaged file was replaced by a whole one.
        Player::read_all();
        EXPECT_EQ(Player::get(1).name, "Bo");
    }
}

TEST_F(PlayerTest, AFileThatCannotBeReadIsSaidOnceAndNeverReplaced)
{
    // A loop of links exists and cannot be opened, for root too.
    fs::create_symlink("player2.dat", Player::filename(2));
    ::testing::internal::CaptureStderr();
    // The second read meets the same failure and must stay silent.
    Player::read_all();
    Player::read_all();
    std::string const said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("velmora-sudoku: cannot read " + Player::filename(2)), 0u) << said;
    // The first line break is also the last character, so exactly one line was printed.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said more than once: " << said;
    EXPECT_TRUE(Player::get(2).empty);
    // Both slots are changed before saving: slot 1 gets its file, which shows that the save ran
    // and passed over slot 2 alone.
    Player::get(2) = ann();
    Player::get(1).name = "Bo";
    Player::save_all();
    // Looks at the link itself. A save that renamed its new file over it would have left a regular
    // file here.
    EXPECT_TRUE(fs::is_symlink(Player::filename(2)));
    EXPECT_TRUE(fs::exists(Player::filename(1)));
}

TEST_F(PlayerTest, OnlyTheSlotsThatChangedAreWrittenOverAnotherCopysFiles)
{
    Player bo = ann();
    bo.name = "Bo";
    bo.current = false;
    store(0, ann());
    // From here on, memory holds what the files said: slot 0 is Ann, and the others have their
    // defaults.
    Player::read_all();
    // Another copy on the same folder makes a player in slot 1 and ends first.
    store(1, bo);
    // Slot 1 is unchanged in memory since the read, so the file that the other copy wrote
    // meanwhile must stay, although it differs.
    Player::save_all();
    EXPECT_EQ(file_bytes(Player::filename(1)), bo.stored_form()) << "an unchanged slot written over";
    EXPECT_EQ(file_bytes(Player::filename(0)), ann_bytes);
    EXPECT_FALSE(fs::exists(Player::filename(2)));

    // What this copy changed is written, and only once.
    Player::get(2).name = "Cy";
    Player::save_all();
    std::string const cy = Player::get(2).stored_form();
    EXPECT_EQ(file_bytes(Player::filename(2)), cy);
    // Removing the file makes a second write visible: it would come back if the slot still counted
    // as changed.
    fs::remove(Player::filename(2));
    Player::save_all();
    EXPECT_FALSE(fs::exists(Player::filename(2))) << "a slot saved already is written again";
    EXPECT_EQ(file_bytes(Player::filename(1)), bo.stored_form());
}

TEST_F(PlayerTest, DamagedValuesAreBroughtIntoRange)
{
    struct Case {
        unsigned stored_type;
        Player::Game_Type want_type;
    };
    // 3 is the highest valid type. Larger values become easy and are not pulled down to expert.
    Case const cases[] = {{3, Player::expert}, {4, Player::easy}, {0xFFFFFFFFu, Player::easy}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored_type);
        Player p = ann();
        p.game_type = static_cast<Player::Game_Type>(c.stored_type);
        // Ranks are limited to 0 to 5, so -1 becomes 0 and 6 becomes 5, while 5 and 2 stay.
        p.best_ranks = {-1, 6, 5, 2};
        // Twenty letters, of which reading keeps the first 14, A to N.
        p.name = "ABCDEFGHIJKLMNOPQRST";
        store(0, p);
        Player::read_all();
        EXPECT_EQ(Player::get(0).game_type, c.want_type);
        EXPECT_EQ(Player::get(0).best_ranks, (std::array<int, 4>{0, 5, 5, 2}));
        EXPECT_EQ(Player::get(0).name, "ABCDEFGHIJKLMN");
    }
    Player p = ann();
    // Exactly 14 letters, the longest name that comes back whole.
    p.name = "ABCDEFGHIJKLMN";
    store(0, p);
    Player::read_all();
    EXPECT_EQ(Player::get(0).name, "ABCDEFGHIJKLMN");
}

TEST_F(PlayerTest, DeleteResetsASlotButKeepsItCurrent)
{
    // Each slot gets a copy that says current. After set_cur(3) and the deletes, slot 3 alone is
    // checked to have kept the flag.
    for (unsigned n = 0; n < Player::slot_count; ++n) Player::get(n) = ann();
    Player::set_cur(3);
    Player::delete_i(3);
    Player const& p = Player::get(3);
    EXPECT_TRUE(p.is_cur());
    EXPECT_TRUE(p.current);
    EXPECT_TRUE(p.empty);
    EXPECT_EQ(p.name, "empty");
    EXPECT_EQ(p.time, 0u);
    EXPECT_EQ(p.game_type, Player::easy);
    EXPECT_EQ(p.best_ranks, (std::array<int, 4>{0, 0, 0, 0}));

    Player::delete_i(1);
    EXPECT_TRUE(Player::get(1).empty);
    EXPECT_FALSE(Player::get(1).current);

    // Index 5 is one past the last slot. The call must change nothing, so the slots not deleted
    // are still Ann.
    Player::delete_i(5);
    for (unsigned n : {0u, 2u, 4u}) EXPECT_EQ(Player::get(n).name, "Ann");
}

TEST_F(PlayerTest, SaveAllSkipsASlotThatCannotBeWritten)
{
    for (unsigned n = 0; n < Player::slot_count; ++n) {
        Player::get(n) = ann();
        Player::get(n).current = false;
    }
    // A folder where slot 2's file belongs: the rename over it fails.
    fs::create_directory(Player::filename(2));
    // Slot 2 fails in the middle of the run, so the files of slots 3 and 4 show that saving goes
    // on after a failure.
    Player::save_all();
    for (unsigned n : {0u, 1u, 3u, 4u}) {
        std::string want = ann_bytes;
        // Byte 21 follows 16 bytes of magic, version and name, 4 of time and the empty flag.
        want[21] = 0;  // not current
        EXPECT_EQ(file_bytes(Player::filename(n)), want) << "slot " << n;
    }
    EXPECT_TRUE(fs::is_directory(Player::filename(2)));
    // Four files and the folder in slot 2's place make five entries, so the failed save left no
    // temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(Player::filename(0)).parent_path()), {}), 5);
}

TEST(PlayerGameType, Names)
{
    struct Case {
        unsigned type;
        char const* want;
    };
    Case const cases[] = {{0, "Easy"}, {1, "Medium"}, {2, "Difficult"}, {3, "Expert"}};
    for (Case const& c : cases) {
        EXPECT_EQ(Player::game_type_name(static_cast<Player::Game_Type>(c.type)), c.want) << c.type;
    }
}

}  // namespace
