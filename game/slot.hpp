// One cell of the board: its digit or pencil marks, its flags and the sprites that show them.
#pragma once

#include "engine/vec2.hpp"
#include "frame/fade_sprite.hpp"

#include <cstdint>
#include <ostream>
#include <vector>

class Loader;
class NormalDigit;
class PencilDigit;
class Surf;
class UndoEntry;

// A cell holds one digit or up to nine distinct marks, never both. Every operation that changes
// what the player sees hands back the entry that takes it back (null: nothing to undo); none of
// them looks at the given flag, since the board keeps given cells away from them.
class Slot {
public:
    // The bits of flags. The pencil-mode bit means something only with the focused bit.
    enum Flag : std::uint32_t { given = 1, conflicting = 2, pencil_mode = 4, focused = 8 };

    static constexpr int digits = 9;
    static constexpr int pitch = 72;      // cells stand this far apart
    static constexpr int size = 70;       // and are this wide and high
    static constexpr int mark_pitch = 23;

    // The focus frame: shown for two seconds, faded out over the third, kept at alpha 0 until
    // its fade is restarted.
    class CursorSprite : public FadeSprite {
    public:
        CursorSprite(Surf* image, Kt::Vec2<int> pos);
        ~CursorSprite() override;
    };

    Slot() = default;
    ~Slot();
    Slot(Slot const&) = delete;
    Slot& operator=(Slot const&) = delete;

    // Top-left corner of the cell, and of its k-th mark counted in entry order.
    static Kt::Vec2<int> origin_of(int x, int y);
    Kt::Vec2<int> origin() const { return origin_of(x, y); }
    Kt::Vec2<int> mark_pos(int k) const;
    Kt::Vec2<int> centre() const;
    int box() const { return (y / 3) * 3 + x / 3; }

    bool has(Flag f) const { return (flags & f) != 0; }
    bool is_given() const { return has(given); }
    bool in_conflict() const { return has(conflicting); }
    bool in_pencil_mode() const { return has(pencil_mode); }
    bool has_focus_flag() const { return has(focused); }
    bool has_mark(int d) const;
    std::vector<int> mark_digits() const;

    // The digit's image: red in conflict, else blue when given, else white; null without a digit.
    Surf* digit_surf() const;

    // A dealt digit fades in over a second; the caller sets the given flag first.
    void deal_num(int d);
    // Each makes a fresh cursor.
    void obtain_normal_focus();
    void obtain_pencil_focus();
    void lose_focus();

    UndoEntry* _type_normal_num(int d);
    UndoEntry* _type_pencil_num(int d);
    UndoEntry* _erase();

    // Each rebuilds the digit sprite only when the flag changes, so a digit that stays in conflict
    // keeps its sprite from one evaluation to the next.
    void conflict();
    void clear_conflict();

    // Back to the dealt state: focus, conflict, marks and a player's digit go; a given digit stays.
    void clear();

    // Removes the first mark of digit d, unrecorded; whether there was one.
    bool remove_mark(int d);
    // Removes the most recent mark, unrecorded; its digit, or 0 without marks.
    int remove_last_mark();
    // Removes the digit, unrecorded.
    void remove_digit();
    // Moves each mark to the place of its rank over 200 ms, after one left the middle of the list.
    void slide_pencildigits();

    // The 38 images of digits, marks and cursors, scheduled on l into the tables below.
    static void schedule_load(Loader* l);

    // Indexed by digit; entry 0 stays null.
    static Surf* _num_white[digits + 1];
    static Surf* _num_blue[digits + 1];
    static Surf* _num_pencil[digits + 1];
    static Surf* _num_red[digits + 1];
    static Surf* _cell_normal;
    static Surf* _cell_pencil;

    int x = 0;
    int y = 0;
    int num = 0;  // 0 for none
    std::uint32_t flags = 0;
    NormalDigit* digit = nullptr;       // owned; null exactly when num is 0
    CursorSprite* cursor = nullptr;     // owned; null while the cell has no focus
    std::vector<PencilDigit*> marks;    // owned, in entry order

private:
    void rebuild_digit(bool fade);
    void focus_with(Surf* frame);
};

// For debugging: "(x,y) square=B pencil=(d d )".
std::ostream& operator<<(std::ostream& out, Slot const& s);
