// Player profiles: the five fixed slots, the current player and one settings file per slot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class Player {
public:
    // The difficulty; it also numbers the puzzle files and indexes the best ranks.
    enum Game_Type : unsigned { easy = 0, medium = 1, difficult = 2, expert = 3 };

    static constexpr unsigned slot_count = 5;
    static constexpr unsigned game_type_count = 4;
    static constexpr int max_rank = 5;
    // The name prompt accepts no more; a longer stored name comes from a damaged file.
    static constexpr std::size_t max_name_length = 14;
    static constexpr std::uint32_t file_magic = 0x5070B6F4;
    static constexpr std::uint32_t file_version = 0;

    Player() = default;

    static std::array<Player, slot_count>& plist();
    static Player& get(unsigned i);
    // Slot 0 until another slot is made current.
    static Player& cur();
    bool is_cur() const;
    // Makes slot i the only current one; a slot chosen as current is no longer empty.
    static void set_cur(unsigned i);
    // Resets slot i (the current flag stays); i beyond the last slot does nothing.
    static void delete_i(unsigned i);

    void new_game();
    // Every field back to its default but the current flag.
    void clear();

    static std::string const& game_type_name(Game_Type t);
    static std::string filename(unsigned n);

    void save(FILE* f) const;
    // The bytes save writes.
    std::string stored_form() const;
    // False, with the profile left as it was, for a foreign file (wrong magic) and for a damaged one
    // (a name length past any name's); a short file reads its missing fields as zeros.
    bool read(FILE* f);
    // Each slot whose stored form changed since it was read or last saved is replaced crash-safely
    // (the settings store's rule); a slot whose file cannot be written is skipped.
    static void save_all();
    static void read_all();

    std::string name = "empty";
    std::uint32_t time = 0;  // ms of the game in progress
    bool in_progress = false;
    bool empty = true;
    Game_Type game_type = easy;
    bool show_how_to_play = true;
    std::uint32_t background_counter = 0;
    std::array<int, game_type_count> best_ranks{};
    bool current = false;

private:
    static Player* _cur;
};
