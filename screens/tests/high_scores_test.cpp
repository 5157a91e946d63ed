// The high-score table: defaults, the order of insertion and ties, the file's bytes, damaged files,
// and the way back to the main menu.
#include "engine/testing/file_bytes.hpp"
#include "media/assets/surf.hpp"
#include "screens/high_scores_screen.hpp"
#include "screens/main_menu_screen.hpp"
#include "screens/tests/screens_test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Row = HighScoresScreen::HSEntry;

// Most significant byte first, whatever the machine's own order: u32(5000) gives the bytes 00 00
// 13 88. The braces build the string from four chars, so zero bytes are kept and the result is
// four bytes long for every value.
std::string u32(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A row as the file stores it.
std::string row_bytes(Row const& r)
{
    // The stored length counts the closing NUL: "bo" becomes a length of 3, two letters and the
    // NUL, 7 bytes in all. An empty name is a bare length of 0 with no NUL after it.
    std::string const name = r.name.empty() ? u32(0) : u32(std::uint32_t(r.name.size() + 1)) + r.name + '\0';
    return name + u32(r.time) + u32(r.type);
}

// The magic is a parameter so that a test can build a file that is sound in every respect but its
// first four bytes.
std::string file_of(std::vector<Row> const& rows, std::uint32_t magic = 0xA5743714u)
{
    std::string out = u32(magic);
    for (Row const& r : rows) out += row_bytes(r);
    return out;
}

// 600000 is a time in milliseconds, ten minutes, which the screen shows as "00:10:00"; type 0
// shows as "Easy".
std::vector<Row> defaults() { return std::vector<Row>(10, Row{"Tandril Games!", 600000, 0}); }

// The rows' times, for comparing whole tables at a glance.
std::vector<unsigned> times_of(std::vector<Row> const& rows)
{
    std::vector<unsigned> out;
    for (Row const& r : rows) out.push_back(r.time);
    return out;
}

class HighScores : public screens_test::ScreensTest {
protected:
    std::string file() const { return Kt::testing::file_bytes(h.filename()); }
    bool has_file() const { return std::filesystem::exists(h.filename()); }
    // A table read from a file of these bytes.
    void read_bytes(std::string const& bytes)
    {
        // The bytes go through the same read() as a real table. The screen is not rebuilt between
        // calls, so each read has to replace all ten rows of the one before.
        Kt::testing::write_file(h.filename(), bytes);
        h.read();
    }

    HighScoresScreen h;
};

TEST_F(HighScores, WithoutAFileTenDefaultRowsShowAndNothingIsWrittenUntilATimeQualifies)
{
    h.load(&loader);
    for (unsigned i = 0; i < 10; ++i) {
        EXPECT_EQ(h.names[i].text(), "Tandril Games!");
        EXPECT_EQ(h.times[i].text(), "00:10:00");
        EXPECT_EQ(h.types[i].text(), "Easy");
        // Rows are 38 pixels apart, so the last one, i = 9, sits at y = 247 + 342 = 589.
        EXPECT_EQ(h.names[i].pos(), Kt::Vec2<int>(185, 247 + 38 * int(i)));
        EXPECT_EQ(h.times[i].pos(), Kt::Vec2<int>(502, 247 + 38 * int(i)));
        EXPECT_EQ(h.types[i].pos(), Kt::Vec2<int>(872, 247 + 38 * int(i)));
    }
    EXPECT_EQ(h.names[0].align, TextSprite::ALIGN_LEFT);
    EXPECT_EQ(h.types[0].align, TextSprite::ALIGN_RIGHT);

    // A time equal to the last row's does not qualify, because a tie ranks below the rows already
    // there. add_score then answers -1 and leaves no file behind.
    EXPECT_FALSE(h.is_highscore(600000));
    EXPECT_EQ(h.add_score("bo", 600000, 1), -1);
    EXPECT_FALSE(has_file());
    EXPECT_TRUE(h.is_highscore(599999));
    // One millisecond under ten equal rows is enough for the top row. The display drops the
    // fraction of a second: 599999 ms shows as 00:09:59 and is not rounded up to 00:10:00.
    EXPECT_EQ(h.add_score("bo", 599999, 1), 0);
    EXPECT_EQ(h.names[0].text(), "bo");
    EXPECT_EQ(h.times[0].text(), "00:09:59");
    EXPECT_EQ(h.types[0].text(), "Medium");
    EXPECT_TRUE(has_file());
}

TEST_F(HighScores, ATimeGoesInBelowEveryEqualOneAndTheLastRowDropsOut)
{
    // The row is what add_score must return, -1 when the time does not get in; after is the whole
    // table that must then stand.
    struct Case {
        char const* what;
        std::vector<unsigned> before;
        unsigned time;
        int row;
        std::vector<unsigned> after;
    };
    // In "ties" the rows below 400000 are out of order on purpose. The time goes in at row 2,
    // before the first slower one, and the smaller times further down only shift; a check against
    // the last row, 11, alone would have turned it away. A row with time 0 counts as empty, not as
    // unbeatable: 5000 takes row 2, the first such row.
    std::vector<Case> const cases{
        {"ties", {300000, 300000, 400000, 5, 6, 7, 8, 9, 10, 11}, 300000, 2,
         {300000, 300000, 300000, 400000, 5, 6, 7, 8, 9, 10}},
        {"fastest", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 5, 0, {5, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"slowest", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 99, 9, {10, 20, 30, 40, 50, 60, 70, 80, 90, 99}},
        {"equal to the last", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 100, -1,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {"into the first empty row", {100, 200, 0, 0, 0, 0, 0, 0, 0, 0}, 5000, 2,
         {100, 200, 5000, 0, 0, 0, 0, 0, 0, 0}},
        {"above the empty rows", {100, 200, 0, 0, 0, 0, 0, 0, 0, 0}, 150, 1, {100, 150, 200, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (Case const& c : cases) {
        for (unsigned i = 0; i < 10; ++i) h.rows[i] = Row{"r" + std::to_string(i), c.before[i], 0};
        // This has to be asked before the score is added. In "slowest", 99 qualifies against a
        // last row of 100, but once it is in, the last row is 99 and the same time would only tie.
        EXPECT_EQ(h.is_highscore(c.time), c.row >= 0) << c.what;
        EXPECT_EQ(h.add_score("new", c.time, 3), c.row) << c.what;
        EXPECT_EQ(times_of(h.rows), c.after) << c.what;
        // With a row of -1 the cast would give a huge index, so the name is looked up only when
        // the time got in.
        if (c.row >= 0) {
            EXPECT_EQ(h.rows[unsigned(c.row)].name, "new") << c.what;
        }
    }
    // No time of 0 ever enters, empty rows or not.
    EXPECT_FALSE(h.is_highscore(0));
}

TEST_F(HighScores, TheFileHoldsTheMagicAndExactlyTenRowsAndReadsBackTheSame)
{
    h.read();
    EXPECT_EQ(h.add_score("bo", 1234, 2), 0);
    std::vector<Row> expected = defaults();
    // The new row pushes one default out at the bottom, which keeps the table at ten rows.
    expected.insert(expected.begin(), Row{"bo", 1234, 2});
    expected.pop_back();
    EXPECT_EQ(file(), file_of(expected));

    // Empty rows and names take four bytes each.
    h.rows.assign(10, Row{"", 0, 0});
    h.rows[0] = Row{"bo", 1234, 2};
    // Far slower than 1234, the time still gets in, since row 1 is empty. The name is empty too,
    // so this row differs from an unused one only by its time and type.
    EXPECT_EQ(h.add_score("", 360000000, 3), 1);  // 100 hours
    expected.assign(10, Row{"", 0, 0});
    expected[0] = Row{"bo", 1234, 2};
    expected[1] = Row{"", 360000000, 3};
    EXPECT_EQ(file(), file_of(expected));
    // The magic, "bo" in 4 + 3 bytes, nine empty names in 4, and two numbers a row.
    EXPECT_EQ(file().size(), 4u + (4 + 3) + 9 * 4 + 10 * 8);

    // A second screen holds nothing of the first one's table, so whatever it shows must have come
    // from the file.
    HighScoresScreen again;
    again.read();
    EXPECT_EQ(file_of(again.rows), file_of(expected));
    // 360000000 / 3600000 = 100, and the hours field grows to three digits instead of wrapping or
    // being cut.
    EXPECT_EQ(again.times[1].text(), "100:00:00");
    EXPECT_EQ(again.types[1].text(), "Expert");
    EXPECT_EQ(again.names[2].text(), "");
    EXPECT_EQ(again.times[2].text(), "00:00:00");
    EXPECT_EQ(again.types[2].text(), "Easy");
}

TEST_F(HighScores, DamagedFilesReadAsTheDefaultsOrAsEmptyRows)
{
    // Names and times all differ and the types vary, so a reader that slips by a field or mixes up
    // two rows cannot pass by chance.
    std::vector<Row> full{{"ann", 1000, 0}, {"bo", 2000, 1}, {"cy", 3000, 2}, {"di", 4000, 3}, {"ed", 5000, 0},
                          {"fi", 6000, 1},  {"gu", 7000, 2}, {"ha", 8000, 3}, {"io", 9000, 0}, {"jo", 9500, 1}};
    std::string const whole = file_of(full);
    // A file that ends early keeps its complete rows and leaves the others empty; it does not fall
    // back to the defaults as a bad length does.
    std::vector<Row> short_rows(10, Row{"", 0, 0});
    short_rows[0] = full[0];
    std::vector<Row> bad_type = full;
    bad_type[4].type = 7;
    std::vector<Row> bad_type_read = full;
    bad_type_read[4].type = 0;
    // A length past any name's: what follows it cannot be told from the next fields.
    std::string const too_long = u32(0xA5743714u) + u32(5000) + std::string(5000, 'x');
    // Only the first length is replaced: substr(8) skips the magic and the old length and keeps
    // the rest intact. Adding one to this length in 32 bits would wrap to 0.
    std::string const huge = file_of(full).substr(0, 4) + u32(0xFFFFFFFFu) + file_of(full).substr(8);
    std::string later_damaged = file_of(full);
    // The length sits in the four bytes before the name. Two good rows come first, yet the
    // expected table is all defaults: a bad length discards the rows already read.
    later_damaged.replace(later_damaged.find("cy") - 4, 4, u32(0x80000000u));
    // A name as long as the reader's bound takes, cut to a player name's length.
    std::vector<Row> long_name = full;
    // With its NUL the stored length is 4096, which is accepted, whereas 5000 is not. Only the
    // first 14 characters are kept, and the rows after it still read correctly.
    long_name[3].name = std::string(4095, 'n');
    std::vector<Row> long_name_read = full;
    long_name_read[3].name = std::string(14, 'n');

    struct Case {
        char const* what;
        std::string bytes;
        std::vector<Row> rows;
    };
    // "short" ends inside the second row's length field: 4 bytes of magic, 16 for "ann" and 3
    // more, 23 in all.
    std::vector<Case> const cases{
        {"whole", whole, full},
        {"foreign", file_of(full, 0xA5743715u), defaults()},
        {"empty", "", defaults()},
        {"short", whole.substr(0, 4 + row_bytes(full[0]).size() + 3), short_rows},
        // Shown as "Easy" and stored back as such.
        {"a type past the last difficulty", file_of(bad_type), bad_type_read},
        {"a name of 4,095 characters", file_of(long_name), long_name_read},
        {"a first name length of 5000", too_long, defaults()},
        {"a first name length of 2^32 - 1", huge, defaults()},
        {"a third name length of 2^31", later_damaged, defaults()},
    };
    for (Case const& c : cases) {
        read_bytes(c.bytes);
        // Comparing through file_of covers name, time and type of every row at once.
        EXPECT_EQ(file_of(h.rows), file_of(c.rows)) << c.what;
        // Row 3 is the one with the overlong name, so this also shows that the displayed text is
        // the cut one.
        EXPECT_EQ(h.names[3].text(), c.rows[3].name) << c.what;
    }
    read_bytes(file_of(bad_type));
    EXPECT_EQ(h.types[4].text(), "Easy");
    // The defaults are not written back over a damaged table.
    read_bytes(huge);
    h.resync();
    EXPECT_EQ(file(), huge);
}

TEST_F(HighScores, AFileThatCannotBeReadIsLeftAsItIs)
{
    // A loop of links exists and cannot be opened, for root too.
    std::filesystem::create_directories(std::filesystem::path(h.filename()).parent_path());
    // The target is relative to the link's own folder, so the link leads to itself. The folder
    // must exist first, or the link could not be made.
    std::filesystem::create_symlink("highscores.dat", h.filename());
    ::testing::internal::CaptureStderr();
    // Read twice, to show that the complaint is made once: the first newline in the captured text
    // must also be its last character.
    h.read();
    h.read();
    std::string const said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(times_of(h.rows), times_of(defaults()));
    EXPECT_EQ(said.find("velmora-sudoku: cannot read " + h.filename()), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said more than once: " << said;
    // The score still counts in memory. is_symlink below looks at the link itself, so a save that
    // put a regular file in its place would be noticed.
    EXPECT_EQ(h.add_score("bo", 1000, 0), 0);
    EXPECT_EQ(h.names[0].text(), "bo");
    EXPECT_TRUE(std::filesystem::is_symlink(h.filename()));
}

TEST_F(HighScores, AFolderThatCannotBeWrittenKeepsTheTableInMemory)
{
    // A regular file takes the folder's name, so the folder cannot be created. The temporary
    // stream closes at the end of this statement, before the table is read.
    std::ofstream(config.path() / "Tandril Games") << "in the way";
    h.read();
    EXPECT_EQ(h.add_score("bo", 1000, 0), 0);
    EXPECT_EQ(h.names[0].text(), "bo");
    EXPECT_FALSE(has_file());
}

TEST_F(HighScores, TheMainMenuButtonAndEscapeLeadBack)
{
    h.load(&loader);
    screens_test::load_scheduled();
    // The second pass also tests coming back: leaving freed the background in the first one, so
    // the check after the push holds only if entering loads it again.
    for (bool escape : {false, true}) {
        tde_stack.clear();
        tde_stack.push_front(&h);
        EXPECT_TRUE(Surf::ok(h.bg.image));
        if (escape)
            EXPECT_TRUE(screens_test::key(h, SDLK_ESCAPE));
        else
            screens_test::click(h, 320, 680);
        EXPECT_EQ(screens_test::settle(), &mainmenu) << escape;
        EXPECT_FALSE(Surf::ok(h.bg.image)) << escape;
    }
}

}  // namespace
