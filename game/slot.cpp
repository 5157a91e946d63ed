// One cell of the board: its digit or pencil marks, its flags and the sprites that show them.
#include "game/slot.hpp"

#include "engine/to_string.hpp"
#include "frame/effectors.hpp"
#include "game/digit_sprites.hpp"
#include "game/undo.hpp"
#include "media/assets/loader.hpp"

#include <algorithm>
#include <string>

namespace {

// Keeps a cell's number, marks and flags in step with the sprites it owns for them. The typing and
// erasing methods change the state and return an undo entry that the caller then owns; they judge
// no conflicts, which the caller sets afterwards through conflict and clear_conflict. Digit
// sprites are replaced rather than altered, through rebuild_digit, and cursors through focus_with.
// The image tables are shared by the cells and filled by schedule_load.
constexpr int board_left = 29;
constexpr int board_top = 60;
constexpr unsigned cursor_hold_ms = 2000;
constexpr unsigned cursor_fade_ms = 1000;
constexpr unsigned slide_ms = 200;

bool is_digit(int d) { return d >= 1 && d <= Slot::digits; }

}  // namespace

Surf* Slot::_num_white[digits + 1] = {};
Surf* Slot::_num_blue[digits + 1] = {};
Surf* Slot::_num_pencil[digits + 1] = {};
Surf* Slot::_num_red[digits + 1] = {};
Surf* Slot::_cell_normal = nullptr;
Surf* Slot::_cell_pencil = nullptr;

Slot::CursorSprite::CursorSprite(Surf* image, Kt::Vec2<int> pos) : FadeSprite(image, pos)
{
    set_fade_start(cursor_hold_ms);
    set_fade_duration(cursor_fade_ms);
}

Slot::CursorSprite::~CursorSprite() = default;

Slot::~Slot()
{
    for (PencilDigit* m : marks) delete m;
    delete digit;
    delete cursor;
}

// Cell (2, 1) starts at (29 + 144, 60 + 72) = (173, 132).
Kt::Vec2<int> Slot::origin_of(int x, int y) { return {board_left + pitch * x, board_top + pitch * y}; }

Kt::Vec2<int> Slot::mark_pos(int k) const
{
    Kt::Vec2<int> const o = origin();
    // Three marks to a line: k = 5 lands in the third place of the second line, 46 right and 23
    // down.
    return {o.x + mark_pitch * (k % 3), o.y + mark_pitch * (k / 3)};
}

Kt::Vec2<int> Slot::centre() const
{
    Kt::Vec2<int> const o = origin();
    return {o.x + size / 2, o.y + size / 2};
}

bool Slot::has_mark(int d) const
{
    return std::any_of(marks.begin(), marks.end(), [d](PencilDigit const* m) { return m->digit == d; });
}

std::vector<int> Slot::mark_digits() const
{
    std::vector<int> out;
    for (PencilDigit const* m : marks) out.push_back(m->digit);
    return out;
}

Surf* Slot::digit_surf() const
{
    if (!is_digit(num)) return nullptr;
    if (in_conflict()) return _num_red[num];
    return is_given() ? _num_blue[num] : _num_white[num];
}

void Slot::rebuild_digit(bool fade)
{
    delete digit;
    // The sprite is built from the cell itself, so num and flags must hold their new values before
    // this call.
    digit = num >= 1 ? new NormalDigit(*this, fade) : nullptr;
}

void Slot::deal_num(int d)
{
    num = d;
    rebuild_digit(true);
}

void Slot::focus_with(Surf* frame)
{
    // A new frame starts its hold and fade from the beginning, even when the cell already had the
    // focus.
    delete cursor;
    cursor = new CursorSprite(frame, origin());
}

void Slot::obtain_normal_focus()
{
    flags = (flags | focused) & ~std::uint32_t(pencil_mode);
    focus_with(_cell_normal);
}

void Slot::obtain_pencil_focus()
{
    flags |= focused | pencil_mode;
    focus_with(_cell_pencil);
}

void Slot::lose_focus()
{
    flags &= ~std::uint32_t(focused | pencil_mode);
    delete cursor;
    cursor = nullptr;
}

UndoEntry* Slot::_type_normal_num(int d)
{
    if (!is_digit(d)) return nullptr;
    int const prev = num;
    num = d;
    rebuild_digit(false);
    // The entry takes a copy of the mark digits, so it must be built before the marks are deleted
    // below.
    UndoEntry* const entry = new UndoNormalDigit(this, prev, mark_digits());
    for (PencilDigit* m : marks) delete m;
    marks.clear();
    return entry;
}

UndoEntry* Slot::_type_pencil_num(int d)
{
    if (!is_digit(d)) return nullptr;
    int const prev = num;
    // The digit goes before a mark comes, which keeps the cell from holding both; prev saves it
    // for the undo entry.
    remove_digit();
    // A cell with marks held no digit, so a mark already there means nothing changed.
    if (has_mark(d)) return nullptr;
    // The count is read before the push, so it is the new mark's rank: 0 for the first, 2 for the
    // third.
    marks.push_back(new PencilDigit(*this, d, int(marks.size())));
    return new UndoPencilDigit(this, d, prev);
}

UndoEntry* Slot::_erase()
{
    if (cursor) cursor->start_fade();
    if (in_pencil_mode()) {
        // A cell with a digit has no marks, so erasing in pencil mode leaves its digit alone and
        // returns null.
        int const d = remove_last_mark();
        return d ? new UndoErasePencilDigit(this, d) : nullptr;
    }
    // The conflict flag stays: the board evaluates every cell again afterwards.
    UndoEntry* const entry = num > 0 ? new UndoEraseNormalDigit(this, num) : nullptr;
    remove_digit();
    return entry;
}

void Slot::conflict()
{
    if (in_conflict()) return;
    // The flag changes before the rebuild because digit_surf picks the image by it.
    flags |= conflicting;
    rebuild_digit(false);
}

void Slot::clear_conflict()
{
    if (!in_conflict()) return;
    flags &= ~std::uint32_t(conflicting);
    // An erased cell can still carry the flag with num at 0; then there is no sprite to rebuild.
    if (num >= 1) rebuild_digit(false);
}

void Slot::clear()
{
    lose_focus();
    clear_conflict();
    for (PencilDigit* m : marks) delete m;
    marks.clear();
    // A given digit keeps the sprite that clear_conflict may just have rebuilt without the red.
    if (!is_given()) remove_digit();
}

bool Slot::remove_mark(int d)
{
    auto const it = std::find_if(marks.begin(), marks.end(), [d](PencilDigit const* m) { return m->digit == d; });
    if (it == marks.end()) return false;
    // The mark is freed while the iterator is still valid; erase then drops the pointer. The later
    // marks keep their old places on screen until slide_pencildigits runs.
    delete *it;
    marks.erase(it);
    return true;
}

int Slot::remove_last_mark()
{
    if (marks.empty()) return 0;
    int const d = marks.back()->digit;
    delete marks.back();
    marks.pop_back();
    return d;
}

void Slot::remove_digit()
{
    num = 0;
    delete digit;
    digit = nullptr;
}

void Slot::slide_pencildigits()
{
    // After the second of three marks goes, the former third has rank 1 and slides one place left.
    for (std::size_t k = 0; k < marks.size(); ++k)
        marks[k]->add_eff(new MoveToEffector(marks[k], mark_pos(int(k)), slide_ms));
}

void Slot::schedule_load(Loader* l)
{
    std::string const folder = ".i/game/numbers/";
    for (int d = 1; d <= digits; ++d) {
        // The image files are numbered from 0: digit 1 is "0_white.png".
        std::string const stem = folder + Kt::util::to_string(d - 1);
        _num_white[d] = l->schedule_surface(stem + "_white.png");
        _num_blue[d] = l->schedule_surface(stem + "_blue.png");
        _num_pencil[d] = l->schedule_surface(stem + "_pencil.png");
        _num_red[d] = l->schedule_surface(stem + "_red.png");
    }
    _cell_normal = l->schedule_surface(".i/game/cell_cursor.png");
    _cell_pencil = l->schedule_surface(".i/game/cell_pencilcursor.png");
}

std::ostream& operator<<(std::ostream& out, Slot const& s)
{
    out << "(" << s.x << "," << s.y << ") square=" << s.box() << " pencil=(";
    for (PencilDigit const* m : s.marks) {
        if (m)
            out << m->digit << " ";
        else
            out << "NULL ";
    }
    return out << ")";
}
