// Fuzz target: a player file, read at start-up together with the other four slots.
#include "tests/robustness/fuzz/fuzz_target.hpp"
#include "engine/io/file_io.hpp"
#include "game/player.hpp"

#include <string>
#include <vector>

namespace velmora_fuzz {

namespace {

// A file of the profile's format whose name can be read: one whose stored name length is not past
// the reader's bound. Any other file holds no profile, and its slot gets the defaults.
bool holds_a_profile(std::string const& bytes)
{
    return be32_at(bytes, 0) == Player::file_magic && be32_at(bytes, 8) <= Kt::io::max_string_length;
}

}  // namespace

std::string check_input(std::string const& bytes, std::filesystem::path const&)
{
    // As at start-up: fresh slots, and the input in slot 0's file while the others have none.
    // (Reading keeps a slot's current flag from before, so an earlier input must leave none.)
    Player::set_cur(0);
    for (Player& p : Player::plist()) p = Player();
    write_file(Player::filename(0), bytes);
    Player::read_all();

    std::string problems;
    auto fail = [&](unsigned slot, std::string const& what) {
        problems += "slot " + std::to_string(slot) + ": " + what + "\n";
    };
    unsigned flagged = 0;
    for (unsigned n = 0; n < Player::slot_count; ++n) {
        Player const& p = Player::get(n);
        if (p.game_type >= Player::game_type_count) fail(n, "game type " + std::to_string(p.game_type));
        for (int rank : p.best_ranks) {
            if (rank < 0 || rank > Player::max_rank) fail(n, "best rank " + std::to_string(rank));
        }
        if (p.name.size() > Player::max_name_length) {
            fail(n, "name of " + std::to_string(p.name.size()) + " characters");
        }
        if (p.in_progress) fail(n, "a game in progress straight after reading");
        if (p.current) ++flagged;
    }
    if (flagged > 1) fail(0, std::to_string(flagged) + " slots flagged current");
    if (Player::get(0).current && (!Player::get(0).is_cur() || Player::get(0).empty)) {
        fail(0, "flagged current but not made the current, non-empty player");
    }

    std::string const defaults = Player().stored_form();
    for (unsigned n = 1; n < Player::slot_count; ++n) {
        if (Player::get(n).stored_form() != defaults) fail(n, "a slot without a file lost its defaults");
    }
    if (!holds_a_profile(bytes)) {
        if (Player::get(0).stored_form() != defaults) fail(0, "a foreign or damaged file did not give the defaults");
        // And it is not written back before the player changes something.
        Player::save_all();
        if (file_bytes(Player::filename(0)) != bytes) fail(0, "a foreign or damaged file was written back");
    }

    // What was read must survive being saved and read again unchanged.
    std::string const once = Player::get(0).stored_form();
    Player back;
    read_from(once, [&](FILE* f) { back.read(f); });
    if (back.stored_form() != once) fail(0, "saving and reading again changed the profile");
    return problems;
}

std::vector<std::string> seeds(std::filesystem::path const&)
{
    // A first run's slot, and one profile of each difficulty with names of 2 to 14 letters.
    std::vector<std::string> files = {Player().stored_form()};
    for (unsigned type = 0; type < Player::game_type_count; ++type) {
        Player p;
        p.name = std::string(2 + 4 * type, static_cast<char>('a' + type));
        p.empty = false;
        p.current = type == 1;
        p.show_how_to_play = type % 2 == 0;
        p.game_type = static_cast<Player::Game_Type>(type);
        p.best_ranks[type] = Player::max_rank;
        p.time = 60000 * type;
        files.push_back(p.stored_form());
    }
    return files;
}

}  // namespace velmora_fuzz
