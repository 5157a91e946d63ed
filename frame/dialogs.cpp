// Modal dialogs.
#include "frame/dialogs.hpp"

#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "engine/sdl_events.hpp"
#include "frame/glyph_set.hpp"
#include "media/assets/loader.hpp"
#include "media/compose/blit_job_manager.hpp"

namespace {

// The owner's screen shows through, darkened by a fifth.
void queue_dimming()
{
    // An alpha of 51 out of 255 is the fifth. The display methods call this before they show their
    // own sprites, so the dimming falls on the owner's screen and not on the dialog.
    bjmgr.insert(BlitJob(Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, Kt::Rect<int>(0, 0, 1024, 768), Kt::Color::black,
                         51));
}

bool is_enter_key(SDL_Event const* ev) { return Kt::is_key_down_event(ev) && Kt::_is_key_enter(ev->key.keysym.sym); }

// Space, Return or keypad Enter.
bool is_confirm_key(SDL_Event const* ev)
{
    return is_enter_key(ev) || (Kt::is_key_down_event(ev) && ev->key.keysym.sym == SDLK_SPACE);
}

// Gives an enabled button its three images, its place and its listener. The disabled image stays
// unset, so a button wired here has nothing to show in that state.
void wire_button(ButtonSprite& b, Kt::Vec2<int> pos, Surf* normal, Surf* over, Surf* down,
                 ButtonSprite::Listener* listener)
{
    b.state_images[ButtonSprite::normal] = normal;
    b.state_images[ButtonSprite::over] = over;
    b.state_images[ButtonSprite::down] = down;
    b.set_pos(pos);
    // The images must be assigned by now, since set_state shows the one that belongs to the state.
    b.set_state(ButtonSprite::normal);
    b.register_listener(listener);
}

}  // namespace

// Constructed with positions but no images; load has to run before it can be drawn properly.
EnterNameDialog entername;

ConfirmDialog::ConfirmDialog()
{
    bg.set_pos(default_bg_pos());
    // With the default offsets the confirm button lands at (202, 466) and the cancel button at
    // (523, 466).
    bconfirm.set_pos(default_bg_pos() + default_bconfirm_pos_offset());
    bcancel.set_pos(default_bg_pos() + default_bcancel_pos_offset());
}

ConfirmDialog::~ConfirmDialog() = default;

void ConfirmDialog::tick(unsigned now, unsigned dt)
{
    // A hidden dialog does not age, so the input guard counts frame time spent on screen.
    if (!shown) return;
    _elapsed += dt;
    bg.tick(now, dt);
    bconfirm.tick(now, dt);
    bcancel.tick(now, dt);
}

void ConfirmDialog::display(SDL_Surface* screen) const
{
    if (!shown) return;
    // Back to front: dimming, background, buttons. Each layer is a virtual method, so a subclass
    // can replace one and keep the rest.
    _display_overlay(screen);
    _display_bg(screen);
    _display_buttons(screen);
}

bool ConfirmDialog::proc_event(SDL_Event* ev)
{
    // Refused events are lost: the owner offers them to nothing else.
    if (!shown || !allow_events()) return false;
    if (Kt::is_quit_escape(ev)) {
        finish(false);
        return true;
    }
    // Keys are tested before the buttons see the event, so Space confirms even with the pointer on
    // the cancel button.
    if (is_confirm_key(ev)) {
        finish(true);
        return true;
    }
    // The first sprite to take the event ends the chain. Unlike the one-button dialog and the
    // prompt, this one returns false for an event that nobody took.
    return bconfirm.proc_event(ev) || bcancel.proc_event(ev) || bg.proc_event(ev);
}

// The loader is not used: the sprites load the images they already point to, so those must be
// assigned beforehand.
void ConfirmDialog::load(Loader*)
{
    bg.load();
    bconfirm.load();
    bcancel.load();
}

bool ConfirmDialog::on_click(ButtonSprite* b)
{
    if (!shown || (b != &bconfirm && b != &bcancel)) return false;
    // Either button closes the dialog; which one it was becomes the result.
    finish(b == &bconfirm);
    return true;
}

void ConfirmDialog::show()
{
    result = false;
    shown = true;
    // Starts the guard again. At 16 ms a frame, 31 ticks make 496 and input is still refused; the
    // 32nd makes 512 and opens it.
    _elapsed = 0;
}

void ConfirmDialog::_display_overlay(SDL_Surface*) const { queue_dimming(); }

void ConfirmDialog::_display_bg(SDL_Surface* screen) const { bg.display(screen); }

void ConfirmDialog::_display_buttons(SDL_Surface* screen) const
{
    bconfirm.display(screen);
    bcancel.display(screen);
}

void ConfirmDialog::finish(bool r)
{
    result = r;
    shown = false;
}

std::unique_ptr<ConfirmDialog> ConfirmDialog::CreateOMatic(Kt::Vec2<int> bg_pos, Surf* bg_image,
                                                           Kt::Vec2<int> confirm_offset, Surf* confirm_normal,
                                                           Surf* confirm_over, Surf* confirm_down,
                                                           Kt::Vec2<int> cancel_offset, Surf* cancel_normal,
                                                           Surf* cancel_over, Surf* cancel_down)
{
    auto d = std::make_unique<ConfirmDialog>();
    d->bg.image = bg_image;
    d->bg.set_pos(bg_pos);
    // The listener is a plain pointer to the dialog. It stays valid when the unique_ptr is moved,
    // because the dialog itself stays where it is, and the buttons are its members and die with
    // it.
    wire_button(d->bconfirm, bg_pos + confirm_offset, confirm_normal, confirm_over, confirm_down, d.get());
    wire_button(d->bcancel, bg_pos + cancel_offset, cancel_normal, cancel_over, cancel_down, d.get());
    return d;
}

void ConfirmDialog::schedule_images(Loader* l, std::string const& bg_name, std::string const& confirm_stem)
{
    std::string const glow = ".i/menu/popup_glow.png";
    bg.image = l->schedule_surface(bg_name);
    bconfirm.schedule_images(l, confirm_stem, false, glow);
    bcancel.schedule_images(l, ".i/menu/popup_cancel", false, glow);
    for (ButtonSprite* b : {&bconfirm, &bcancel}) {
        b->set_state(ButtonSprite::normal);
        // Scheduling again is harmless here, as a listener already registered is not added twice.
        b->register_listener(this);
    }
}

QuitDialog::~QuitDialog() = default;

void QuitDialog::load(Loader* l)
{
    // Has to come first: it assigns the images that ConfirmDialog::load then loads.
    schedule_images(l, ".i/menu/popup_quit_bg.png", ".i/menu/popup_quit");
    // The quit dialog can be asked for before the title screen has loaded the rest.
    ConfirmDialog::load(l);
}

DeleteDialog::~DeleteDialog() = default;

// Schedules the images without loading them at once, as the quit dialog does.
void DeleteDialog::load(Loader* l) { schedule_images(l, ".i/menu/popup_deleteplayer_bg.png", ".i/menu/popup_delete"); }

PromptDialog::PromptDialog()
{
    bg.set_pos(ConfirmDialog::default_bg_pos());
    bconfirm.set_pos(ConfirmDialog::default_bg_pos() + ConfirmDialog::default_bconfirm_pos_offset());
    text.set_editable(true);
}

PromptDialog::~PromptDialog() = default;

void PromptDialog::tick(unsigned now, unsigned dt)
{
    // No time is counted here: the prompt has no input guard and takes keys from its first event.
    if (!shown) return;
    bg.tick(now, dt);
    bconfirm.tick(now, dt);
    text.tick(now, dt);
}

void PromptDialog::display(SDL_Surface* screen) const
{
    if (!shown) return;
    queue_dimming();
    bg.display(screen);
    text.display(screen);
    bconfirm.display(screen);
}

bool PromptDialog::proc_event(SDL_Event* ev)
{
    if (!shown) return false;
    // Escape is tested ahead of the text field, so it closes the prompt whatever the field would
    // do with it.
    if (Kt::is_quit_escape(ev)) {
        finish();
        return true;
    }
    if (text.proc_event(ev)) {
        // The event may have emptied the field or given it its first character, which decides
        // whether the button is enabled.
        sync_button();
        return true;
    }
    // Reached only with a text to take: the field swallows Enter while it is empty.
    if (is_enter_key(ev)) {
        finish();
        return true;
    }
    // The background gets what the button leaves. Both answers are dropped, since a shown prompt
    // consumes the event either way.
    if (!bconfirm.proc_event(ev)) bg.proc_event(ev);
    return true;
}

bool PromptDialog::on_click(ButtonSprite* b)
{
    if (!shown || b != &bconfirm) return false;
    finish();
    return true;
}

void PromptDialog::show()
{
    shown = true;
    // The kept text may have been changed while the prompt was closed, so the button is matched to
    // it again.
    sync_button();
}

void PromptDialog::show(std::string const& s)
{
    // The text goes in first, because show enables or disables the button by it.
    text.set_text(s);
    show();
}

void PromptDialog::finish() { shown = false; }

void PromptDialog::sync_button() { bconfirm.set_enabled(!text.text().empty()); }

EnterNameDialog::~EnterNameDialog() = default;

void EnterNameDialog::load(Loader* l)
{
    bg.image = l->schedule_surface(".i/menu/popup_typename_bg.png");
    bg.set_pos(ConfirmDialog::default_bg_pos());
    bconfirm.schedule_images(l, ".i/menu/popup_enter", true, "");
    // This button also needs its "_off" image, for the time the field is empty; the empty last
    // name means no glow.
    bconfirm.set_pos(362, 466);
    bconfirm.set_state(ButtonSprite::disabled);
    bconfirm.register_listener(this);
    text.gs = &menu_glyphs;
    text.align = TextSprite::ALIGN_CENTER;
    // 512 is the middle of the 1024 wide screen, and the centred text spreads to both sides of it.
    text.set_pos(512, 334);
    text.set_editable(true);
    text.max_len = 14;
    text.cursor.image = l->schedule_surface(".i/menu/cursor.png");
    text.cursor.set_pos(509, 322);
}

// Places nothing, unlike the other dialogs' constructors. With the default offsets handed to
// CreateOMatic, the button would land at (437, 451).
ContinueDialog::ContinueDialog() = default;

ContinueDialog::~ContinueDialog() = default;

void ContinueDialog::tick(unsigned now, unsigned dt)
{
    if (!shown) return;
    _elapsed += dt;
    bg.tick(now, dt);
    bconfirm.tick(now, dt);
}

void ContinueDialog::display(SDL_Surface* screen) const
{
    if (!shown) return;
    queue_dimming();
    bg.display(screen);
    bconfirm.display(screen);
}

bool ContinueDialog::proc_event(SDL_Event* ev)
{
    if (!shown || !allow_events()) return false;
    // With one button there is no result to tell apart, so Escape and the confirming keys do the
    // same.
    if (Kt::is_quit_escape(ev) || is_confirm_key(ev)) {
        finish();
        return true;
    }
    if (!bconfirm.proc_event(ev)) bg.proc_event(ev);
    return true;
}

// A dialog from CreateOMatic is registered already, and loading it as well does not double the
// clicks.
void ContinueDialog::load(Loader*) { bconfirm.register_listener(this); }

bool ContinueDialog::on_click(ButtonSprite* b)
{
    if (!shown || b != &bconfirm) return false;
    finish();
    return true;
}

void ContinueDialog::show()
{
    shown = true;
    _elapsed = 0;
}

void ContinueDialog::finish() { shown = false; }

std::unique_ptr<ContinueDialog> ContinueDialog::CreateOMatic(Kt::Vec2<int> bg_pos, Surf* bg_image,
                                                             Kt::Vec2<int> button_offset, Surf* normal, Surf* over,
                                                             Surf* down)
{
    auto d = std::make_unique<ContinueDialog>();
    d->bg.image = bg_image;
    d->bg.set_pos(bg_pos);
    wire_button(d->bconfirm, bg_pos + button_offset, normal, over, down, d.get());
    return d;
}
