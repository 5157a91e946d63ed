// Fuzz target: "highscores.dat", read once at start-up when the high-score screen loads.
#include "tests/robustness/fuzz/fuzz_target.hpp"
#include "engine/io/file_io.hpp"
#include "engine/ms_to_hms.hpp"
#include "game/player.hpp"
#include "screens/high_scores_screen.hpp"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace velmora_fuzz {

namespace {

using Row = HighScoresScreen::HSEntry;

// The program's own form of what was read, put in the file whatever the settings store would write,
// so that reading it back tests that form.
std::string saved(HighScoresScreen& h)
{
    std::string const bytes = h.stored_form();
    write_file(h.filename(), bytes);
    return bytes;
}

// A file of the table's format whose names can all be read: one whose stored name lengths, walked
// row by row after the magic, are none past the reader's bound. Any other file holds no table, and
// the table gets its defaults.
bool holds_a_table(std::string const& bytes)
{
    if (be32_at(bytes, 0) != HighScoresScreen::file_magic) return false;
    std::uint64_t at = 4;
    for (unsigned i = 0; i < HighScoresScreen::row_count && at < bytes.size(); ++i) {
        std::uint32_t const length = be32_at(bytes, at);
        if (length > Kt::io::max_string_length) return false;
        at += 4 + std::uint64_t(length) + 8;  // the name, then the time and the type
    }
    return true;
}

bool same(Row const& a, Row const& b) { return a.name == b.name && a.time == b.time && a.type == b.type; }

}  // namespace

std::string check_input(std::string const& bytes, std::filesystem::path const&)
{
    HighScoresScreen h;
    write_file(h.filename(), bytes);
    h.read();

    std::ostringstream problems;
    if (h.rows.size() != HighScoresScreen::row_count) {
        problems << h.rows.size() << " rows\n";
        return problems.str();
    }
    bool const table = holds_a_table(bytes);
    Row const default_row{"Tandril Games!", 600000, 0};
    for (unsigned i = 0; i < HighScoresScreen::row_count; ++i) {
        Row const& r = h.rows[i];
        if (r.type >= Player::game_type_count) problems << "row " << i << ": game type " << r.type << "\n";
        if (r.name.size() > Player::max_name_length) problems << "row " << i << ": name of " << r.name.size() << "\n";
        if (!table && !same(r, default_row)) {
            problems << "row " << i << " of a foreign or damaged file: (" << r.name.size() << " characters, " << r.time
                     << ", " << r.type << "), not the default\n";
        }
        // What the screen shows is the row.
        if (h.names[i].text() != r.name || h.times[i].text() != std::string(Kt::util::MS_TO_HMS(r.time)) ||
            h.types[i].text() != Player::game_type_name(static_cast<Player::Game_Type>(r.type))) {
            problems << "row " << i << " shows \"" << h.times[i].text() << "\" \"" << h.types[i].text() << "\"\n";
        }
    }

    if (file_bytes(h.filename()) != bytes) problems << "reading wrote the file\n";

    // What was read must survive being saved and read again unchanged.
    std::string const once = saved(h);
    HighScoresScreen back;
    back.read();
    for (unsigned i = 0; i < HighScoresScreen::row_count; ++i) {
        if (!same(back.rows[i], h.rows[i])) problems << "row " << i << " changed on saving and reading again\n";
    }
    if (saved(back) != once) problems << "saving and reading again changed the file\n";
    return problems.str();
}

std::vector<std::string> seeds(std::filesystem::path const&)
{
    // A first table once a time entered it, one full of every difficulty with names of 0 to 14
    // letters, and one with empty rows below.
    HighScoresScreen h;
    std::vector<std::string> files;
    h.rows.assign(HighScoresScreen::row_count, Row{"Tandril Games!", 600000, 0});
    h.add_score("ann", 83000, Player::medium);
    files.push_back(file_bytes(h.filename()));
    for (unsigned i = 0; i < HighScoresScreen::row_count; ++i) {
        h.rows[i] = Row{std::string(std::min(14u, i * 2), char('a' + i)), 60000 * (i + 1), i % Player::game_type_count};
    }
    files.push_back(saved(h));
    h.rows.assign(HighScoresScreen::row_count, Row{});
    h.add_score("bo", 360000000, Player::expert);
    h.add_score("cy", 1000, Player::difficult);
    files.push_back(file_bytes(h.filename()));
    return files;
}

}  // namespace velmora_fuzz
