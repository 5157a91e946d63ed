// The board of one puzzle and the rules of play: focus, keys, conflicts, marks, sparks and undo.
#pragma once

#include "engine/vec2.hpp"
#include "frame/particles.hpp"
#include "frame/sprite.hpp"
#include "game/puzzle_file.hpp"
#include "game/slot.hpp"
#include "game/undo.hpp"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

class Loader;
class Surf;

// What the game screen knows of the board. It makes one per puzzle, loads it, deals it once, and
// then ticks, draws and feeds it until the next puzzle replaces it.
class SudokuRulesBase {
public:
    virtual ~SudokuRulesBase();
    virtual void deal() = 0;
    virtual void load() = 0;
    virtual void tick(unsigned now, unsigned dt) = 0;
    virtual void display(SDL_Surface* screen) const = 0;
    // The keys; every other event gives false.
    virtual bool proc_event(SDL_Event* e) = 0;
    virtual bool may_undo() = 0;
    virtual bool in_play() = 0;
    virtual bool is_won() = 0;
    // While true the game screen would swallow key and button events.
    virtual bool has_animation() = 0;
    virtual bool has_effects() = 0;
    virtual void undo() = 0;
    virtual void clear() = 0;
    // Debugging aids; nothing in the program calls them.
    virtual void dbg_auto_move() = 0;
    virtual void dbg_auto_pencil() = 0;
    virtual void dbg_win() = 0;
    virtual bool on_mouse_motion(Kt::Vec2<int> const& pos, Kt::Vec2<int> const& rel, bool no_button) = 0;
    virtual bool on_mouse_up(int x, int y) = 0;
    // Left button: normal mode; right or middle: pencil mode.
    virtual bool on_mouse_down(int x, int y) = 0;
    virtual bool on_mouse2_down(int x, int y) = 0;

    // A board for the puzzle file of that difficulty.
    static std::unique_ptr<SudokuRulesBase> create(int game_type);
    // Zero to five stars for a solving time in ms.
    static int rank_of_time(unsigned ms);
    // The images of the grid and the cells.
    static void schedule_load(Loader* l);
};

class SudokuRules : public SudokuRulesBase {
public:
    static constexpr int side = 9;

    explicit SudokuRules(int game_type);
    ~SudokuRules() override;
    SudokuRules(SudokuRules const&) = delete;
    SudokuRules& operator=(SudokuRules const&) = delete;

    void deal() override;
    void load() override;
    void tick(unsigned now, unsigned dt) override;
    // Grid, then per cell its cursor, digit and marks, then the sparks over everything.
    void display(SDL_Surface* screen) const override;
    bool proc_event(SDL_Event* e) override;
    bool may_undo() override;
    bool in_play() override;
    // Every cell full and none in conflict; the stored solution is not consulted.
    bool is_won() override;
    bool has_animation() override;
    bool has_effects() override;
    void undo() override;
    void clear() override;
    void dbg_auto_move() override;
    void dbg_auto_pencil() override;
    // Fills the board by singles, leaving the last placed cell empty and focused for the player.
    void dbg_win() override;
    bool on_mouse_motion(Kt::Vec2<int> const& pos, Kt::Vec2<int> const& rel, bool no_button) override;
    bool on_mouse_up(int x, int y) override;
    bool on_mouse_down(int x, int y) override;
    bool on_mouse2_down(int x, int y) override;

    static void schedule_load(Loader* l);
    // The record to deal for a draw r (0 to 1) among count records; never count itself.
    static int deal_index(float r, std::uint32_t count);
    // The cell under a world point, or null in the gaps and off the board.
    Slot* hit(int px, int py);
    static bool are_peers(Slot const& a, Slot const& b);

    void _cursor_move(int dx, int dy);
    void _type_digit(int d);
    void _erase();
    void _reevaluate_conflict(Slot& s);
    // Drops the digit of s from the marks of its peers, unrecorded, and slides what is left.
    void unpencil(Slot const& s);

    Slot& cell(int x, int y) { return board[x][y]; }
    Slot const& cell(int x, int y) const { return board[x][y]; }
    // The cell that has the focus, or null.
    Slot* focused_cell() const;
    PuzFile::Record const* record() const { return record_.get(); }
    std::size_t undo_count() const { return undo_list.size(); }
    Kt::ParticleEngine const& spark_engine() const { return sparks; }

    static Surf* _grid_surf;

private:
    bool press(int px, int py, bool pencil);
    // The old focus lost, s focused in that mode with a fresh cursor.
    void move_focus(Slot& s, bool pencil);
    void reevaluate_all();
    void record_entry(UndoEntry* e);
    template <typename F>
    void each_cell(F f);
    template <typename F>
    void each_cell(F f) const;
    // Whether no other cell of the unit of s that same_unit picks holds d as a digit or a mark.
    template <typename Same>
    bool lone_in(Slot const& s, int d, Same same_unit) const;
    bool placeable(Slot const& s, int d) const;

    // Members are destroyed in reverse: the undo entries go before the cells they point at.
    Slot board[side][side];  // [x][y]: column, row
    Sprite grid;
    PuzFile puz;
    std::unique_ptr<PuzFile::Record> record_;
    Slot* focus = nullptr;
    std::list<std::unique_ptr<UndoEntry>> undo_list;  // newest first
    // Drawing the sparks stores where each one was drawn.
    mutable Kt::ParticleEngine sparks;
};
