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

std::string saved(HighScoresScreen& h)
{
    h.save();
    return file_bytes(h.filename());
}

// The bytes as the file's layout tells them: a name of length L (with its final zero byte, or
// 0 when empty), the time and the type, ten times after the magic. A field the file does not
// reach reads as zeros; a length past the reader's bound is an empty name whose bytes are then
// read as the next fields; a type past the last difficulty is the first.
class Layout {
public:
    explicit Layout(std::string const& bytes) : bytes_(bytes) {}

    std::vector<Row> rows()
    {
        std::vector<Row> out(HighScoresScreen::row_count);
        for (Row& r : out) {
            std::uint32_t const length = next_u32();
            if (length != 0 && length <= Kt::io::max_string_length) {
                r.name = bytes_.substr(std::min(at_, bytes_.size()), length - 1);
                r.name.resize(length - 1, '\0');
                at_ += length;
            }
            r.time = next_u32();
            r.type = next_u32();
            if (r.type >= Player::game_type_count) r.type = Player::easy;
        }
        return out;
    }

private:
    std::uint32_t next_u32()
    {
        std::uint32_t const v = be32_at(bytes_, at_);
        at_ += 4;
        return v;
    }

    std::string const& bytes_;
    std::size_t at_ = 4;
};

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
    std::vector<Row> const want = be32_at(bytes, 0) == HighScoresScreen::file_magic
                                      ? Layout(bytes).rows()
                                      : std::vector<Row>(HighScoresScreen::row_count, Row{"Tandril Games!", 600000, 0});
    for (unsigned i = 0; i < HighScoresScreen::row_count; ++i) {
        Row const& r = h.rows[i];
        if (r.type >= Player::game_type_count) problems << "row " << i << ": game type " << r.type << "\n";
        if (r.name.size() >= Kt::io::max_string_length) problems << "row " << i << ": name of " << r.name.size() << "\n";
        if (!same(r, want[i])) {
            problems << "row " << i << ": (" << r.name.size() << " characters, " << r.time << ", " << r.type
                     << "), want (" << want[i].name.size() << " characters, " << want[i].time << ", "
                     << want[i].type << ")\n";
        }
        // What the screen shows is the row.
        if (h.names[i].text() != r.name || h.times[i].text() != std::string(Kt::util::MS_TO_HMS(r.time)) ||
            h.types[i].text() != Player::game_type_name(static_cast<Player::Game_Type>(r.type))) {
            problems << "row " << i << " shows \"" << h.times[i].text() << "\" \"" << h.types[i].text() << "\"\n";
        }
    }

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
