// Player profiles: the five fixed slots, the current player and one settings file per slot.
#include "game/player.hpp"

#include "engine/io/file_io.hpp"
#include "engine/to_string.hpp"
#include "frame/settings_file.hpp"

#include <algorithm>
#include <cassert>

namespace {

// Room the format keeps for later fields: four u32 and four i32, all written as 0.
constexpr int reserved_fields = 8;

}  // namespace

Player* Player::_cur = nullptr;

std::array<Player, Player::slot_count>& Player::plist()
{
    static std::array<Player, slot_count> slots;
    return slots;
}

Player& Player::get(unsigned i)
{
    assert(i < slot_count);
    return plist()[i];
}

Player& Player::cur()
{
    if (!_cur) _cur = &plist()[0];
    return *_cur;
}

bool Player::is_cur() const { return this == &cur(); }

void Player::set_cur(unsigned i)
{
    assert(i < slot_count);
    for (Player& p : plist()) p.current = false;
    _cur = &plist()[i];
    _cur->empty = false;
    _cur->current = true;
}

void Player::delete_i(unsigned i)
{
    if (i < slot_count) plist()[i].clear();
}

void Player::new_game()
{
    time = 0;
    in_progress = true;
}

void Player::clear()
{
    bool const keep = current;
    *this = Player();
    current = keep;
}

std::string const& Player::game_type_name(Game_Type t)
{
    static std::string const names[game_type_count] = {"Easy", "Medium", "Difficult", "Expert"};
    // Stored types reach here only through the readers, which turn a damaged one into the first.
    assert(t < game_type_count);
    return names[t];
}

std::string Player::filename(unsigned n)
{
    return settings_file("player" + Kt::util::to_string(n) + ".dat");
}

void Player::save(FILE* f) const
{
    Kt::io::write_ui32(f, file_magic);
    Kt::io::write_ui32(f, file_version);
    Kt::io::write_string(f, name);
    Kt::io::write_ui32(f, time);
    Kt::io::write_ui8(f, empty ? 1 : 0);
    Kt::io::write_ui8(f, current ? 1 : 0);
    Kt::io::write_ui8(f, show_how_to_play ? 1 : 0);
    Kt::io::write_ui32(f, game_type);
    Kt::io::write_ui32(f, background_counter);
    for (int rank : best_ranks) Kt::io::write_i32(f, rank);
    for (int k = 0; k < reserved_fields; ++k) Kt::io::write_ui32(f, 0);
}

std::string Player::stored_form() const
{
    return Kt::io::bytes_written_by([this](FILE* f) { save(f); });
}

bool Player::read(FILE* f)
{
    if (Kt::io::read_ui32(f) != file_magic) return false;
    Kt::io::read_ui32(f);  // the version: every version so far has this layout
    std::optional<std::string> stored_name = Kt::io::read_checked_string(f);
    if (!stored_name) return false;
    name = std::move(*stored_name);
    if (name.size() > max_name_length) name.resize(max_name_length);
    time = Kt::io::read_ui32(f);
    empty = Kt::io::read_ui8(f) != 0;
    current = Kt::io::read_ui8(f) != 0;
    show_how_to_play = Kt::io::read_ui8(f) != 0;
    unsigned const type = Kt::io::read_ui32(f);
    // Everything downstream indexes by the game type, so a damaged value falls back to the first.
    game_type = type < game_type_count ? static_cast<Game_Type>(type) : easy;
    background_counter = Kt::io::read_ui32(f);
    for (int& rank : best_ranks) rank = std::clamp(Kt::io::read_i32(f), 0, max_rank);
    // A game is never resumed across runs; only its time is kept.
    in_progress = false;
    for (int k = 0; k < reserved_fields; ++k) Kt::io::read_ui32(f);
    return true;
}

void Player::save_all()
{
    for (unsigned n = 0; n < slot_count; ++n) settings_store().save(filename(n), plist()[n].stored_form());
}

void Player::read_all()
{
    for (unsigned n = 0; n < slot_count; ++n) {
        Player& p = plist()[n];
        settings_store().read(filename(n), [&p](FILE* f) {
            p.clear();
            // A foreign or damaged file leaves the defaults, which is then what the file counts as.
            if (f) p.read(f);
            return p.stored_form();
        });
    }
    // The first flagged slot wins; set_cur clears the flag of any later one.
    for (unsigned n = 0; n < slot_count; ++n) {
        if (plist()[n].current) {
            set_cur(n);
            return;
        }
    }
}
