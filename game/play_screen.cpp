// The game screen, its clock and its transparent dialog.
#include "game/play_screen.hpp"

#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "engine/sdl_events.hpp"
#include "engine/to_string.hpp"
#include "frame/glyph_set.hpp"
#include "frame/overlays.hpp"
#include "frame/screen_links.hpp"
#include "frame/sounds.hpp"
#include "game/high_scores_base.hpp"
#include "game/player.hpp"
#include "game/score_sprite.hpp"
#include "game/sudoku_rules.hpp"
#include "game/won_dialog.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/audio/music_ctl.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <string>

namespace {

// Runs the game screen: it ties the current player's profile to a board, a clock, five buttons,
// music and the celebration of a win. Coming to the front either resumes the board through
// prepare_level or deals one through new_game. Each tick then advances the clock and board and,
// with no dialog up, tests for a win; do_won records the result and creates the celebration, and
// the event that closes it starts the next puzzle. Player::cur() is shared state throughout, and
// the button states follow has_dlg, so sync_buttons must run after a dialog comes or goes.
constexpr int button_x = 696;
constexpr int first_button_y = 58;
constexpr int button_pitch = 102;
// Same order as buttons(), since load pairs the two by index.
char const* const button_stems[] = {"newpuzzle", "clear", "undo", "changedifficulty", "mainmenu"};

Kt::Vec2<int> const background_pos{0, 24};
// Each difficulty starts this many pictures after the one before.
constexpr unsigned backgrounds_per_type = 5;
// Three tracks, one play each, so many times over: far longer than any game.
constexpr int music_rounds = 16;
constexpr unsigned menu_fade_in_ms = 500;

int current_slot() { return int(&Player::cur() - Player::plist().data()); }

}  // namespace

PlayerClock::~PlayerClock() = default;

void PlayerClock::set_time(unsigned ms)
{
    ClockSprite::set_time(ms);
    // do_won reads the solving time from the player, so the profile has to follow the clock at
    // every change.
    Player::cur().time = time();
}

TransparentDialog::~TransparentDialog() = default;

void TransparentDialog::tick(unsigned now, unsigned dt)
{
    if (!shown) {
        ContinueDialog::tick(now, dt);
        return;
    }
    // The dialog is finished before the operation runs, so the operation finds the screen without
    // it.
    finish();
    if (op_) (playscreen()->*op_)();
}

bool TransparentDialog::proc_event(SDL_Event* ev) { return shown || ContinueDialog::proc_event(ev); }

void TransparentDialog::show(void (TDE::*op)())
{
    op_ = op;
    ContinueDialog::show();
}

PlayScreen* playscreen()
{
    static PlayScreen screen;
    return &screen;
}

PlayScreen::PlayScreen() = default;

PlayScreen::~PlayScreen() = default;

std::array<ButtonSprite*, 5> PlayScreen::buttons()
{
    return {&newpuzzle_button, &clear_button, &undo_button, &changedifficulty_button, &mainmenu_button};
}

std::array<ButtonSprite const*, 5> PlayScreen::buttons() const
{
    return {&newpuzzle_button, &clear_button, &undo_button, &changedifficulty_button, &mainmenu_button};
}

void PlayScreen::load(Loader* l)
{
    label.gs = &menu_glyphs;
    label.set_pos(844, 668);
    label.align = TextSprite::ALIGN_CENTER;

    panel.image = l->schedule_surface(".i/game/time_diff_bg.png");
    panel.set_pos(696, 568);

    int y = first_button_y;
    for (int i = 0; i < 5; ++i, y += button_pitch) {
        ButtonSprite* const b = buttons()[i];
        // No glow image: the game's buttons neither glow nor sound under the pointer.
        b->schedule_images(l, std::string(".i/game/") + button_stems[i], true, "");
        b->set_pos(button_x, y);
        b->set_state(ButtonSprite::normal);
        b->register_listener(this);
    }

    clock.set_pos(848, 604);
    clock.gs = &menu_glyphs;
    clock.align = TextSprite::ALIGN_CENTER;
    clock.listener = this;

    SudokuRulesBase::schedule_load(l);
    // A dialog only to schedule the celebration's images with everything else.
    WonDlg().load(l);
}

void PlayScreen::on_enqueue()
{
    // The board is the current player's only when it was dealt for that player's slot.
    if (Player::cur().in_progress && rules_ && dealt_for_ == current_slot())
        prepare_level();
    else
        new_game();
    // The fade also drops queued music, so it has to precede plan_music.
    MusicCtl::ctl()->fade_out(MusicCtl::default_ms);
    plan_music();
}

void PlayScreen::prepare_level()
{
    // The old picture must be unloaded while background.image still points to it.
    background.unload();
    background.image = bg_surf();
    background.set_pos(background_pos);
    background.load();
    if (rules_) rules_->load();
    clock.set_time(Player::cur().time);
    sync_buttons();
}

void PlayScreen::new_game()
{
    Player& p = Player::cur();
    // Zeroes the player's time and marks the game as in progress. It comes before prepare_level,
    // which copies that time into the clock. The background counter is left alone, so a restart at
    // the same difficulty keeps its picture.
    p.new_game();
    rules_.reset();
    // The type picks the rules object; dealing waits until prepare_level has loaded it.
    rules_ = SudokuRulesBase::create(p.game_type);
    dealt_for_ = current_slot();
    prepare_level();
    rules_->deal();
}

Surf* PlayScreen::bg_surf() const
{
    Player const& p = Player::cur();
    // Type 3 with counter 8 gives 15 + 8 = 23, and 23 % 22 = 1, so bg1.jpg. The modulo keeps any
    // counter read from a file within the pictures.
    unsigned const n = (unsigned(p.game_type) * backgrounds_per_type + p.background_counter) % background_count;
    return loader.get_surface_delayed(".i/game/bg/bg" + Kt::util::to_string(n) + ".jpg");
}

bool PlayScreen::has_dlg() const { return transparent_dialog.shown || won_; }

void PlayScreen::sync_buttons()
{
    bool const playing = !has_dlg();
    for (ButtonSprite* b : buttons()) b->set_enabled(playing);
    // Overrides what the loop just set for this button.
    undo_button.set_enabled(playing && rules_ && rules_->may_undo());
    label.set_text(Player::game_type_name(Player::cur().game_type));
}

void PlayScreen::plan_music()
{
    MusicCtl* const ctl = MusicCtl::ctl();
    for (int round = 0; round < music_rounds; ++round)
        for (Mus* track : _game_mus) ctl->play(track, 1, MusicCtl::default_ms, 0);
}

void PlayScreen::tick(unsigned now, unsigned dt)
{
    background.tick(now, dt);
    if (!has_dlg()) clock.tick(now, dt);
    if (rules_) rules_->tick(now, dt);
    _score_particles.tick(now, dt);
    // Moves on the board don't call sync_buttons, so the undo button is brought into line here.
    if (!has_dlg() && rules_ && rules_->may_undo() != undo_button.is_enabled())
        undo_button.set_enabled(rules_->may_undo());
    panel.tick(now, dt);
    for (ButtonSprite* b : buttons()) b->tick(now, dt);
    label.tick(now, dt);
    transparent_dialog.tick(now, dt);
    if (won_) won_->tick(now, dt);
    // Comes last, after the clock and board have advanced. do_won sets won_, which makes has_dlg
    // true and so keeps the same win from being counted again on the next tick.
    if (!has_dlg() && rules_ && rules_->in_play() && rules_->is_won()) do_won();
}

void PlayScreen::display(SDL_Surface* screen) const
{
    // The pictures are 720 high: black bars above and below.
    for (Kt::Rect<int> const& bar : {Kt::Rect<int>(0, 0, 1024, 24), Kt::Rect<int>(0, 744, 1024, 24)})
        bjmgr.insert(BlitJob(Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, ScreenHacks::world_to_screen(bar),
                             Kt::Color::black, 255));
    background.display(screen);
    panel.display(screen);
    for (ButtonSprite const* b : buttons()) b->display(screen);
    if (rules_) rules_->display(screen);
    _score_particles.display(screen);
    label.display(screen);
    clock.display(screen);
    if (won_) won_->display(screen);
}

bool PlayScreen::proc_event(SDL_Event* e)
{
    if (won_ && won_->shown) {
        bool const answer = won_->proc_event(e);
        // Closed either way: the next puzzle of the same difficulty, on the next picture.
        if (!won_->shown) {
            Player::cur().in_progress = false;
            // won_ is still set during this call, so the sync inside prepare_level leaves the
            // buttons disabled. Only the sync after the reset enables them. The picture is a new
            // one because do_won already moved the counter on.
            new_game();
            won_.reset();
        }
        sync_buttons();
        return answer;
    }
    if (transparent_dialog.shown) return true;
    // Keys and mouse buttons are swallowed while the board animates, Escape included; pointer
    // motion still gets through.
    if ((Kt::is_key_event(e) || Kt::is_mouse_button_event(e)) && rules_ && rules_->has_animation()) return true;
    if (Kt::is_quit_escape(e)) {
        on_click(&mainmenu_button);
        return true;
    }
    if (background.proc_event(e)) return true;
    for (ButtonSprite* b : buttons())
        if (b->proc_event(e)) return true;
    if (!rules_) return true;

    rules_->proc_event(e);
    if (Kt::is_mouse_button_1_down_event(e)) {
        rules_->on_mouse_down(e->button.x, e->button.y);
    } else if (Kt::is_mouse_button_1_up_event(e)) {
        rules_->on_mouse_up(e->button.x, e->button.y);
    } else if (Kt::is_mouse_button_right_down_event(e) || Kt::is_mouse_button_middle_down_event(e)) {
        rules_->on_mouse2_down(e->button.x, e->button.y);
    } else if (Kt::is_mouse_motion_event(e)) {
        rules_->on_mouse_motion(Kt::Vec2<int>(Uint16(e->motion.x), Uint16(e->motion.y)),
                                Kt::Vec2<int>(Sint16(e->motion.xrel), Sint16(e->motion.yrel)), e->motion.state == 0);
    }
    return true;
}

bool PlayScreen::on_click(ButtonSprite* b)
{
    if (b == &newpuzzle_button) {
        do_restart();
    } else if (b == &clear_button) {
        if (rules_) rules_->clear();
    } else if (b == &undo_button) {
        // The button is refreshed only once a tick and may lag behind the board, so the rules are
        // asked again.
        if (rules_ && rules_->may_undo()) rules_->undo();
    } else if (b == &changedifficulty_button) {
        do_changegame();
    } else if (b == &mainmenu_button) {
        // The game stays in progress, so the main menu's play button comes back to this board.
        leave_to(screen_links().main_menu);
    } else {
        return false;
    }
    return true;
}

void PlayScreen::do_changegame()
{
    // Makes the next on_enqueue deal a new board instead of resuming this one.
    Player::cur().in_progress = false;
    leave_to(screen_links().choose_game);
}

void PlayScreen::leave_to(TDE* next)
{
    MusicCtl* const ctl = MusicCtl::ctl();
    ctl->fade_out(MusicCtl::default_ms);
    ctl->play_loop(_mus_menu, menu_fade_in_ms);
    Player::save_all();
    // With no link set the screen stays, though the music has changed and the players are saved.
    if (next) tev_transition_to(next);
}

void PlayScreen::on_app_input_focus_lost(AppState const&)
{
    MusicCtl::ctl()->fade_out(MusicCtl::default_ms);
    clock.paused = true;
}

void PlayScreen::on_app_input_focus_gained(AppState const&)
{
    plan_music();
    clock.paused = false;
}

void PlayScreen::clock_seconds_changed(ClockSprite*) {}

void PlayScreen::do_won()
{
    Player& p = Player::cur();
    p.in_progress = false;
    // Runs from 0 to 21 and starts over: after 21 comes 0.
    p.background_counter = (p.background_counter + 1) % background_count;
    // The row takes the profile's name: there is no prompt.
    HighScoresScreenBase* const table = screen_links().high_scores;
    bool const high_score = table && table->is_highscore(p.time);
    if (high_score) table->add_score(p.name, p.time, p.game_type);
    int const rank = SudokuRulesBase::rank_of_time(p.time);
    // The player files are written when the screen is left, not here.
    bool const new_rank = p.best_ranks[p.game_type] < rank;
    if (new_rank) p.best_ranks[p.game_type] = rank;
    won_ = std::make_unique<WonDlg>();
    won_->load(&loader);
    won_->show(high_score, new_rank, rank);
    sync_buttons();
}
