// The options, their screen and "options.dat".
#include "frame/options_screen.hpp"

#include "engine/clamp01.hpp"
#include "engine/io/file_io.hpp"
#include "engine/sdl_events.hpp"
#include "frame/effect_levels.hpp"
#include "frame/frame_loop.hpp"
#include "frame/overlays.hpp"
#include "frame/screen_links.hpp"
#include "frame/settings_file.hpp"
#include "media/assets/loader.hpp"
#include "media/audio/music_ctl.hpp"
#include "media/audio/sound.hpp"

#include <cmath>
#include <cstdio>

namespace {

constexpr unsigned options_magic = 0xB17690AEu;

// Every knob runs from x 361 to x 640 on a track 300 wide.
constexpr int knob_min_x = 361;
constexpr int knob_max_x = 640;
constexpr int music_y = 286;
constexpr int sound_y = 369;
constexpr int effects_y = 449;

// The music volume follows a drag at most about four times a second and in steps of at least
// 1/64, so the mixer is not re-levelled every frame.
constexpr unsigned music_volume_interval_ms = 251;
unsigned music_volume_last_ms = 0;
float music_volume_last_value = -1.0f;

// Rounded, not truncated: the knob position a stored percentage gives is saved as that percentage.
unsigned percent(float v) { return v <= 0.0f ? 0u : unsigned(std::lround(v * 100.0f)); }

float stored_fraction(FILE* f) { return float(Kt::io::read_ui32(f)) / 100.0f; }

}  // namespace

OptionsScreen options;

OptionsScreen::OptionsScreen()
{
    struct Placed {
        HSliderSprite& slider;
        int y;
    };
    for (Placed p : {Placed{music_slider, music_y}, Placed{sound_slider, sound_y}, Placed{effects_slider, effects_y}}) {
        p.slider.set_pos(knob_min_x, p.y);
        p.slider.min_x = knob_min_x;
        p.slider.max_x = knob_max_x;
    }
}

OptionsScreen::~OptionsScreen() = default;

void OptionsScreen::tick(unsigned now, unsigned dt)
{
    background.tick(now, dt);
    fullscreen_box.tick(now, dt);
    window_box.tick(now, dt);
    sound_slider.tick(now, dt);
    music_slider.tick(now, dt);
    effects_slider.tick(now, dt);
    mainmenu_button.tick(now, dt);
    if (music_slider.dragging())
        apply_music(now);
    else if (sound_slider.dragging())
        apply_sound();
    else if (effects_slider.dragging())
        apply_effects();
}

void OptionsScreen::display(SDL_Surface* screen) const
{
    background.display(screen);
    fullscreen_box.display(screen);
    window_box.display(screen);
    sound_slider.display(screen);
    music_slider.display(screen);
    effects_slider.display(screen);
    mainmenu_button.display(screen);
}

bool OptionsScreen::proc_event(SDL_Event* ev)
{
    if (Kt::is_quit_escape(ev)) return on_click(&mainmenu_button);
    for (Sprite* s : std::initializer_list<Sprite*>{&mainmenu_button, &fullscreen_box, &window_box, &sound_slider,
                                                    &music_slider, &effects_slider, &background})
        if (s->proc_event(ev)) return true;
    return false;
}

void OptionsScreen::load(Loader* l)
{
    background.image = l->get_surface_delayed(".i/menu/options_bg.jpg");
    background.set_pos(0, 0);

    mainmenu_button.set_up_as_foot_button(l, ".i/menu/mainmenu", this);

    Surf* const check = l->get_surface_delayed(".i/menu/checkbox.png");
    struct Box {
        CheckboxSprite& box;
        int y;
    };
    for (Box b : {Box{fullscreen_box, 520}, Box{window_box, 579}}) {
        b.box.checked_image = check;
        b.box.set_pos(knob_min_x, b.y);
        b.box.register_listener(this);
        // The label beside the box takes presses too.
        b.box.hit_rect = Kt::Rect<int>(0, 0, 238, 40);
    }
    fullscreen_box.set_checked(Kt::is_fullscreen());
    window_box.set_checked(!fullscreen_box.checked());

    Surf* const knob = l->get_surface_delayed(".i/menu/slider.png");
    for (HSliderSprite* s : {&music_slider, &sound_slider, &effects_slider}) {
        s->image = knob;
        s->track = Kt::Rect<int>(knob_min_x, s->pos().y, 300, 36);
        s->register_listener(this);
    }
}

void OptionsScreen::on_enqueue()
{
    open_ = true;
    background.load();
    fullscreen_box.load();
    window_box.load();
    for (HSliderSprite* s : {&music_slider, &sound_slider, &effects_slider}) s->load();
    show_mode();
}

void OptionsScreen::on_dequeue()
{
    open_ = false;
    background.unload();
    fullscreen_box.unload();
    window_box.unload();
    for (HSliderSprite* s : {&music_slider, &sound_slider, &effects_slider}) s->unload();
    apply_effects();
    save();
}

bool OptionsScreen::on_click(ButtonSprite* b)
{
    if (b != &mainmenu_button) return false;
    if (TDE* menu = screen_links().main_menu) tev_transition_to(menu);
    return true;
}

bool OptionsScreen::on_change(CheckboxSprite* box)
{
    if (box != &fullscreen_box && box != &window_box) return false;
    // Either press switches the mode, also one on the box already checked.
    loader.save_loaded();
    loader.unload();
    // Resets the compositor too: no job of the freed images is kept.
    toggle_fullscreen();
    // Decoded again at the new display size.
    loader.reload();
    // What the display took, which is the old mode when it refused the new one.
    fullscreen = Kt::is_fullscreen();
    show_mode();
    return true;
}

void OptionsScreen::show_mode()
{
    fullscreen_box.set_checked(fullscreen);
    window_box.set_checked(!fullscreen);
}

bool OptionsScreen::on_slider_changed(HSliderSprite* s)
{
    if (s == &music_slider)
        apply_music(SDL_GetTicks());
    else if (s == &sound_slider)
        apply_sound();
    else if (s == &effects_slider)
        apply_effects();
    else
        return false;
    return true;
}

void OptionsScreen::read()
{
    settings_store().read(filename(), [this](FILE* f) {
        // A foreign file counts as none: ignoring it alone would leave the knobs at 0 while the
        // volumes stay full, and the next visit to the screen would store that silence.
        bool const ours = f && Kt::io::read_ui32(f) == options_magic;
        if (!ours) {
            music_slider.set_value(0.6f);
            sound_slider.set_value(0.8f);
            set_effects_quality(1.0f);
        } else {
            fullscreen = Kt::io::read_ui8(f) != 0;
            // A damaged file can hold any count up to 2^32 - 1: from about 770 million up, the knob
            // position the volume gives would overflow an int.
            sound_slider.set_value(Kt::clamp01(stored_fraction(f)));
            music_slider.set_value(Kt::clamp01(stored_fraction(f)));
            set_effects_quality(stored_fraction(f));
        }
        return stored_form();
    });
    MusicCtl::ctl()->set_master_volume(music_slider.value());
    Snd::set_master_volume(sound_slider.value());
}

void OptionsScreen::save() { settings_store().save(filename(), stored_form()); }

std::string OptionsScreen::stored_form() const
{
    return Kt::io::bytes_written_by([this](FILE* f) {
        Kt::io::write_ui32(f, options_magic);
        Kt::io::write_ui8(f, fullscreen ? 1 : 0);
        Kt::io::write_ui32(f, percent(sound_slider.value()));
        Kt::io::write_ui32(f, percent(music_slider.value()));
        Kt::io::write_ui32(f, percent(effects_slider.value()));
    });
}

std::string OptionsScreen::filename() const { return settings_file("options.dat"); }

void OptionsScreen::set_effects_quality(float q)
{
    set_effects_quality_level(q);
    effects_slider.set_value(effects_quality());
}

void OptionsScreen::apply_music(unsigned now)
{
    float const v = music_slider.value();
    if (now - music_volume_last_ms < music_volume_interval_ms) return;
    if (std::fabs(v - music_volume_last_value) * 1024.0f < 16.0f) return;
    music_volume_last_value = v;
    music_volume_last_ms = now;
    MusicCtl::ctl()->set_master_volume(v);
}

void OptionsScreen::apply_sound() { Snd::set_master_volume(sound_slider.value()); }

void OptionsScreen::apply_effects() { set_effects_quality(effects_slider.value()); }
