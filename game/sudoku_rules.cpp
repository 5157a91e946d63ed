// The board of one puzzle and the rules of play: focus, keys, conflicts, marks, sparks and undo.
#include "game/sudoku_rules.hpp"

#include "engine/sdl_events.hpp"
#include "frame/effect_levels.hpp"
#include "game/digit_sprites.hpp"
#include "game/particle_flash.hpp"
#include "game/unit_rand.hpp"
#include "media/assets/loader.hpp"

#include <algorithm>

namespace {

// Runs one puzzle from deal to win. deal copies a random record into the board; clicks and arrow
// keys move the single focus, and digit or erase keys act on the focused cell. Each such edit goes
// to the Slot, its undo entry to the front of undo_list, and then reevaluate_all brings the
// conflict flags up to date, which is_won and the effects of a good digit rely on. The dbg_
// methods edit cells directly and record nothing.
Kt::Vec2<int> const grid_pos{19, 50};
constexpr double most_sparks = 8.0;

// A time within each of these limits (ms) earns one star: 5 within 6 minutes, none beyond 30.
constexpr unsigned rank_limits[] = {1800000, 1200000, 900000, 600000, 360000};

}  // namespace

SudokuRulesBase::~SudokuRulesBase() = default;

std::unique_ptr<SudokuRulesBase> SudokuRulesBase::create(int game_type)
{
    return std::make_unique<SudokuRules>(game_type);
}

int SudokuRulesBase::rank_of_time(unsigned ms)
{
    // The limits are inclusive: 600000 ms meets four of them and earns 4, one millisecond more
    // earns 3.
    int rank = 0;
    for (unsigned limit : rank_limits)
        if (ms <= limit) ++rank;
    return rank;
}

void SudokuRulesBase::schedule_load(Loader* l)
{
    SudokuRules::schedule_load(l);
    Slot::schedule_load(l);
}

Surf* SudokuRules::_grid_surf = nullptr;

void SudokuRules::schedule_load(Loader* l) { _grid_surf = l->schedule_surface(".i/game/grid.png"); }

SudokuRules::SudokuRules(int game_type) : puz(game_type)
{
    for (int x = 0; x < side; ++x) {
        // The first index is the column. Peers, boxes and screen places are computed from these
        // coordinates, so they must match the indices.
        for (int y = 0; y < side; ++y) {
            board[x][y].x = x;
            board[x][y].y = y;
        }
    }
}

SudokuRules::~SudokuRules() = default;

// Cell order: column by column, each column from the top.
template <typename F>
void SudokuRules::each_cell(F f)
{
    for (auto& column : board)
        for (Slot& s : column) f(s);
}

template <typename F>
void SudokuRules::each_cell(F f) const
{
    for (auto const& column : board)
        for (Slot const& s : column) f(s);
}

bool SudokuRules::are_peers(Slot const& a, Slot const& b)
{
    // A cell is not its own peer; otherwise every digit would conflict with itself.
    if (&a == &b) return false;
    return a.x == b.x || a.y == b.y || a.box() == b.box();
}

int SudokuRules::deal_index(float r, std::uint32_t count)
{
    // An empty file deals record 0, which reads as an empty board.
    if (count == 0) return 0;
    // With 4000 records, r = 0.5 gives 2000, while r = 1 would give 4000, one past the end, and is
    // held to 3999.
    long const i = long(r * float(count));
    return int(std::min(i, long(count) - 1));
}

void SudokuRules::deal()
{
    record_.reset();
    record_ = puz.get_puz(deal_index(game::unit_rand(), puz.count()));
    each_cell([this](Slot& s) {
        int const v = record_->puzzle[side * s.x + s.y];
        // The flag comes before deal_num, which builds the sprite at once. An empty cell goes
        // through deal_num too, with 0, and gets no sprite.
        if (v > 0) s.flags |= Slot::given;
        s.deal_num(v);
    });
}

void SudokuRules::load()
{
    grid.image = _grid_surf;
    grid.set_pos(grid_pos);
}

void SudokuRules::tick(unsigned now, unsigned dt)
{
    grid.tick(now, dt);
    each_cell([now, dt](Slot& s) {
        if (s.cursor) s.cursor->tick(now, dt);
        if (s.digit) s.digit->tick(now, dt);
        for (PencilDigit* m : s.marks) m->tick(now, dt);
    });
    sparks.tick(now, dt);
}

void SudokuRules::display(SDL_Surface* screen) const
{
    // Drawing order is stacking order: the grid lies under the cells and the sparks over
    // everything.
    grid.display(screen);
    each_cell([screen](Slot const& s) {
        if (s.cursor) s.cursor->display(screen);
        if (s.digit) s.digit->display(screen);
        for (PencilDigit const* m : s.marks) m->display(screen);
    });
    sparks.display(screen);
}

bool SudokuRules::proc_event(SDL_Event* e)
{
    // Without a focused cell no key is consumed, so the caller sees false even for digits and
    // arrows. Past this test focus is not null.
    if (!Kt::is_key_down_event(e) || !focused_cell()) return false;
    SDLKey const k = e->key.keysym.sym;
    if (Kt::is_sdl_key_digit(k)) {
        int const d = Kt::sdl_key_to_char(k) - '0';
        if (d == 0)
            _erase();
        else
            _type_digit(d);
        return true;
    }
    switch (k) {
    case SDLK_KP_MINUS:
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
        _erase();
        return true;
    case SDLK_UP:
        _cursor_move(0, -1);
        return true;
    case SDLK_DOWN:
        _cursor_move(0, 1);
        return true;
    case SDLK_RIGHT:
        _cursor_move(1, 0);
        return true;
    case SDLK_LEFT:
        _cursor_move(-1, 0);
        return true;
    case SDLK_SPACE:
        if (focus->in_pencil_mode())
            focus->obtain_normal_focus();
        else
            focus->obtain_pencil_focus();
        return true;
    default:
        return false;
    }
}

bool SudokuRules::may_undo() { return !undo_list.empty(); }

bool SudokuRules::in_play() { return true; }

bool SudokuRules::is_won()
{
    // The stored solution is not consulted: a full board without conflicts wins. The flags must be
    // current, which holds after an edit or undo because both end in reevaluate_all.
    bool won = true;
    each_cell([&won](Slot const& s) { won = won && s.num >= 1 && !s.in_conflict(); });
    return won;
}

bool SudokuRules::has_animation() { return false; }

bool SudokuRules::has_effects() { return false; }

void SudokuRules::undo()
{
    if (!may_undo()) return;
    // The front is the latest move. It leaves the list before it runs, and the evaluation follows
    // because the digits it changes can start or end conflicts in other cells.
    std::unique_ptr<UndoEntry> const entry = std::move(undo_list.front());
    undo_list.pop_front();
    entry->execute();
    reevaluate_all();
}

void SudokuRules::clear()
{
    each_cell([](Slot& s) { s.clear(); });
    // The entries describe moves on cells that have just been emptied, so they go too.
    undo_list.clear();
    focus = nullptr;
}

void SudokuRules::dbg_auto_move() {}

void SudokuRules::dbg_auto_pencil()
{
    each_cell([this](Slot& s) {
        // Fills in the candidates of an empty cell: if its peers hold 1 to 7, it gets the marks 8
        // and 9.
        if (s.is_given() || s.num >= 1) return;
        for (int d = 1; d <= Slot::digits; ++d) {
            bool taken = false;
            each_cell([&](Slot const& t) { taken = taken || (t.num == d && are_peers(s, t)); });
            if (taken) continue;
            // The focus must come first, since it creates the cursor that the next line fades.
            move_focus(s, true);
            s.cursor->start_fade();
            delete s._type_pencil_num(d);
        }
    });
}

template <typename Same>
bool SudokuRules::lone_in(Slot const& s, int d, Same same_unit) const
{
    bool lone = true;
    each_cell([&](Slot const& t) {
        // A digit already placed in the unit counts against d just as a mark does.
        if (&t != &s && same_unit(s, t) && (t.num == d || t.has_mark(d))) lone = false;
    });
    return lone;
}

bool SudokuRules::placeable(Slot const& s, int d) const
{
    // A digit fits if it is the cell's last mark, or if no other cell of its column, row or box
    // holds or marks it. With marks 2 and 5, the 5 goes in when the rest of the row has no 5.
    return s.marks.size() == 1 || lone_in(s, d, [](Slot const& a, Slot const& b) { return a.x == b.x; }) ||
           lone_in(s, d, [](Slot const& a, Slot const& b) { return a.y == b.y; }) ||
           lone_in(s, d, [](Slot const& a, Slot const& b) { return a.box() == b.box(); });
}

void SudokuRules::dbg_win()
{
    dbg_auto_pencil();
    Slot* last = nullptr;
    // Every placement empties a cell's marks, so the passes run out.
    for (bool placed = true; placed;) {
        placed = false;
        each_cell([&](Slot& s) {
            // mark_digits returns a copy, so clearing the cell inside the loop is possible; the
            // loop is left straight after a placement.
            for (int const d : s.mark_digits()) {
                if (!placeable(s, d)) continue;
                s.clear();
                move_focus(s, false);
                s.cursor->start_fade();
                delete s._type_normal_num(d);
                // Taking the digit from the peers' marks is what can make further cells placeable,
                // in this pass or the next.
                unpencil(s);
                last = &s;
                placed = true;
                return;
            }
        });
    }
    if (!last) return;
    // The last cell filled is emptied again and focused, so if the passes filled the board, one
    // key press is left to finish it.
    last->clear();
    move_focus(*last, false);
}

bool SudokuRules::on_mouse_motion(Kt::Vec2<int> const&, Kt::Vec2<int> const&, bool) { return false; }

bool SudokuRules::on_mouse_up(int, int) { return false; }

bool SudokuRules::on_mouse_down(int x, int y) { return press(x, y, false); }

bool SudokuRules::on_mouse2_down(int x, int y) { return press(x, y, true); }

Slot* SudokuRules::hit(int px, int py)
{
    Kt::Vec2<int> const o = Slot::origin_of(0, 0);
    int const dx = px - o.x;
    int const dy = py - o.y;
    // Tested before dividing, because -5 / 72 is 0 and would pass for the first column.
    if (dx < 0 || dy < 0) return nullptr;
    int const x = dx / Slot::pitch;
    int const y = dy / Slot::pitch;
    // Cells are 70 wide at a pitch of 72, so the last two pixels belong to no cell: px = 100 gives
    // dx = 71 and a miss, px = 101 is column 1.
    if (x >= side || y >= side || dx % Slot::pitch >= Slot::size || dy % Slot::pitch >= Slot::size) return nullptr;
    return &board[x][y];
}

Slot* SudokuRules::focused_cell() const { return focus && focus->has_focus_flag() ? focus : nullptr; }

bool SudokuRules::press(int px, int py, bool pencil)
{
    Slot* const s = hit(px, py);
    if (!s) return false;
    // A click on a given cell is consumed but leaves the focus where it was.
    if (!s->is_given()) move_focus(*s, pencil);
    return true;
}

void SudokuRules::move_focus(Slot& s, bool pencil)
{
    // The old focus goes first: when s is already focused, the other order would delete its new
    // cursor.
    if (focus) focus->lose_focus();
    focus = &s;
    if (pencil)
        s.obtain_pencil_focus();
    else
        s.obtain_normal_focus();
}

void SudokuRules::_cursor_move(int dx, int dy)
{
    Slot* const from = focused_cell();
    if (!from) return;
    int const x = from->x + dx;
    int const y = from->y + dy;
    // No wrapping at the edges.
    if (x < 0 || x >= side || y < 0 || y >= side) return;
    // The mode is read before move_focus clears it on the old cell. Arrows can reach given cells,
    // which is why typing and erasing check for them.
    move_focus(board[x][y], from->in_pencil_mode());
}

void SudokuRules::record_entry(UndoEntry* e)
{
    // Null means that nothing changed, and no empty step enters the list; otherwise the list takes
    // ownership.
    if (e) undo_list.emplace_front(e);
}

void SudokuRules::_type_digit(int d)
{
    Slot* const s = focused_cell();
    if (d < 1 || d > Slot::digits || !s || s->is_given()) return;
    s->cursor->start_fade();
    record_entry(s->in_pencil_mode() ? s->_type_pencil_num(d) : s->_type_normal_num(d));
    // The evaluation must precede the conflict test below, which would otherwise see the state
    // before this digit.
    reevaluate_all();
    // A pencil entry leaves num at 0 and stops here; so does a conflicting digit, which strips no
    // marks and throws no sparks.
    if (s->num < 1 || s->in_conflict()) return;
    unpencil(*s);
    int const n = int(double(_particles_weight()) * most_sparks);
    for (int i = 0; i < n; ++i) sparks.add(new ParticleFlash(s->centre()));
}

void SudokuRules::_erase()
{
    Slot* const s = focused_cell();
    if (!s || s->is_given()) return;
    record_entry(s->_erase());
    // Peers that clashed with the erased digit alone lose their red here.
    reevaluate_all();
}

void SudokuRules::_reevaluate_conflict(Slot& s)
{
    bool found = false;
    each_cell([&](Slot& t) {
        // Being peers is mutual, so a cell flagged here as t finds s again on its own turn and
        // keeps the flag. The result therefore does not depend on the order of the cells.
        if (s.num >= 1 && t.num == s.num && are_peers(s, t)) {
            s.conflict();
            t.conflict();
            found = true;
        }
    });
    if (!found) s.clear_conflict();
}

void SudokuRules::reevaluate_all()
{
    each_cell([this](Slot& s) { _reevaluate_conflict(s); });
}

void SudokuRules::unpencil(Slot const& s)
{
    if (s.num < 1) return;
    each_cell([&](Slot& t) {
        // Marks are distinct, so removing one is enough, and the remaining marks slide only where
        // one went. These removals add no entry to undo_list.
        if (are_peers(s, t) && t.remove_mark(s.num)) t.slide_pencildigits();
    });
}
