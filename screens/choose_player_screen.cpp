// The choice of player.
#include "screens/choose_player_screen.hpp"

#include "engine/sdl_events.hpp"
#include "frame/glyph_set.hpp"
#include "frame/overlays.hpp"
#include "game/player.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/surf.hpp"
#include "screens/main_menu_screen.hpp"

#include <iterator>
#include <string>
#include <vector>

namespace {

// Row i of an element whose row 0 stands at y top; the rows stand 101 units apart.
int row_y(int top, unsigned i) { return top + 101 * int(i); }

// The slot is the distance from the start of the list, so the current player must be an element of
// plist itself, not a copy: the third element gives 2.
unsigned cur_slot() { return unsigned(&Player::cur() - Player::plist().data()); }

// The state pictures (disabled ones only when given) and the glow, registered unloaded.
void register_images(ButtonSprite& b, Loader* l, std::string const& normal, std::string const& over,
                     std::string const& down, std::string const& disabled, std::string const& glow)
{
    b.state_images[ButtonSprite::normal] = l->get_surface_delayed(normal);
    b.state_images[ButtonSprite::over] = l->get_surface_delayed(over);
    b.state_images[ButtonSprite::down] = l->get_surface_delayed(down);
    // Without a name the entry stays null, which is why on_enqueue and on_dequeue test each
    // pointer before using it.
    b.state_images[ButtonSprite::disabled] = disabled.empty() ? nullptr : l->get_surface_delayed(disabled);
    b.glow_image = l->get_surface_delayed(glow);
}

}  // namespace

ChoosePlayerScreen chooseplayerscreen;

ChoosePlayerScreen::~ChoosePlayerScreen() = default;

void ChoosePlayerScreen::tick(unsigned now, unsigned dt)
{
    bg.tick(now, dt);
    bmainmenu.tick(now, dt);
    for (unsigned i = 0; i < row_count; ++i) {
        bselect[i].tick(now, dt);
        bcreate[i].tick(now, dt);
        bdelete[i].tick(now, dt);
        names[i].tick(now, dt);
    }
    deletedlg.tick(now, dt);
    mark.tick(now, dt);
    entername.tick(now, dt);
}

void ChoosePlayerScreen::display(SDL_Surface* screen) const
{
    bg.display(screen);
    bmainmenu.display(screen);
    for (unsigned i = 0; i < row_count; ++i) {
        Player const& p = Player::get(i);
        bselect[i].display(screen);
        // The current row shows its disabled delete button.
        (!p.is_cur() && p.empty ? bcreate[i] : bdelete[i]).display(screen);
        names[i].display(screen);
    }
    // Drawn after the rows, so that the dialog and the name prompt lie on top of them.
    mark.display(screen);
    deletedlg.display(screen);
    entername.display(screen);
}

bool ChoosePlayerScreen::proc_event(SDL_Event* ev)
{
    if (deletedlg.shown) {
        bool const taken = deletedlg.proc_event(ev);
        // The dialog was up before this event, so finding it closed now means that this event
        // closed it; a set result then confirms the deletion of the row that on_click noted in
        // _pending_row.
        if (!deletedlg.shown && deletedlg.result) {
            Player::delete_i(_pending_row);
            resync();
        }
        return taken;
    }
    if (entername.shown) {
        bool const taken = entername.proc_event(ev);
        // Closing the prompt ends the creation whether or not a name was typed;
        // name_created_player tells the two cases apart by the text.
        if (!entername.shown) name_created_player(entername.text.text());
        return taken;
    }
    if (Kt::is_quit_escape(ev)) return on_click(&bmainmenu);
    // Every row sees the event, whatever the others make of it.
    for (unsigned i = 0; i < row_count; ++i) offer_to_row(i, ev);
    if (bmainmenu.proc_event(ev)) return true;
    return bg.proc_event(ev);
}

void ChoosePlayerScreen::offer_to_row(unsigned i, SDL_Event* ev)
{
    bselect[i].proc_event(ev);
    Player const& p = Player::get(i);
    // Asked after the select button has had the event, so a row that this very event made current
    // is not offered its delete button as well.
    if (p.is_cur()) return;
    (p.empty ? bcreate[i] : bdelete[i]).proc_event(ev);
}

void ChoosePlayerScreen::name_created_player(std::string const& name)
{
    if (name.empty()) {
        // The order matters: the new slot is read while it is still current, then the earlier
        // player becomes current again, and the slot is deleted last, when it is no longer the
        // current one. If slot 0 was current and slot 3 was being created, created is 3, slot 0
        // takes over and slot 3 is emptied.
        unsigned const created = cur_slot();
        Player::set_cur(_previous_row);
        Player::delete_i(created);
    } else {
        Player::cur().name = name;
    }
    resync();
}

void ChoosePlayerScreen::close_prompt()
{
    // Nothing to settle without a prompt; going on would take the current player for a newly
    // created one and rename or delete it.
    if (!entername.shown) return;
    entername.finish();
    name_created_player(entername.text.text());
}

void save_players_at_exit()
{
    // Settled before the save, so that a slot still without a name is not written out as the
    // current player.
    chooseplayerscreen.close_prompt();
    Player::save_all();
}

void ChoosePlayerScreen::load(Loader* l)
{
    bg.image = l->get_surface_delayed(".i/menu/chooseplayer_bg.jpg");
    bg.set_pos(0, 0);
    std::string const player = ".i/menu/player_up.png";
    std::string const create_glow = ".i/menu/createdelete_glow.png";
    for (unsigned i = 0; i < row_count; ++i) {
        // The same picture in every state: only the glow tells the hover.
        register_images(bselect[i], l, player, player, player, player, ".i/menu/player_over.png");
        bselect[i].register_listener(this);
        // Rows stand at y 163, 264, 365, 466 and 567; the name and the mark use the same step from
        // tops of their own, 191 and 186.
        bselect[i].set_pos(41, row_y(163, i));
        names[i].set_text(Player::get(i).name);
        names[i].gs = &menu_glyphs;
        names[i].align = TextSprite::ALIGN_LEFT;
        names[i].set_pos(129, row_y(191, i));
        // No disabled picture is needed: resync disables a create button in just those rows where
        // display draws the delete button instead.
        register_images(bcreate[i], l, ".i/menu/create_up.png", ".i/menu/create_over.png", ".i/menu/create_down.png",
                        "", create_glow);
        bcreate[i].register_listener(this);
        bcreate[i].set_pos(826, row_y(163, i));
        register_images(bdelete[i], l, ".i/menu/delete_up.png", ".i/menu/delete_over.png", ".i/menu/delete_down.png",
                        ".i/menu/delete_off.png", create_glow);
        // Create and delete share one position, since display draws one of them per row and
        // offer_to_row offers the event to at most one.
        bdelete[i].register_listener(this);
        bdelete[i].set_pos(826, row_y(163, i));
    }
    bmainmenu.set_up_as_foot_button(l, ".i/menu/mainmenu", this);
    mark.image = l->get_surface_delayed(".i/menu/checkbox.png");
    deletedlg.load(l);
}

void ChoosePlayerScreen::start() { resync(); }

std::vector<Surf*> ChoosePlayerScreen::images_held_while_up() const
{
    // Loading and unloading both walk this list, so every entry gets one load and one unload. The
    // select button's four states name the same file, so a surface may occur several times, and
    // the missing disabled pictures are null entries.
    std::vector<Surf*> out{bg.image, mark.image};
    for (unsigned i = 0; i < row_count; ++i)
        for (ButtonSprite const* b : {&bselect[i], &bcreate[i], &bdelete[i]}) {
            out.insert(out.end(), std::begin(b->state_images), std::end(b->state_images));
            out.push_back(b->glow_image);
        }
    return out;
}

void ChoosePlayerScreen::on_enqueue()
{
    for (Surf* s : images_held_while_up())
        if (s) s->load();
}

void ChoosePlayerScreen::on_dequeue()
{
    for (Surf* s : images_held_while_up())
        if (s) s->unload();
}

bool ChoosePlayerScreen::on_click(ButtonSprite* b)
{
    if (b == &bmainmenu) {
        tev_transition_to(&mainmenu);
        return true;
    }
    for (unsigned i = 0; i < row_count; ++i) {
        Player const& p = Player::get(i);
        // Rows that can be selected or deleted: in use but not current. The current row's select
        // button stays enabled, so its clicks do arrive here and are taken without effect.
        bool const usable = !p.is_cur() && !p.empty;
        if (b == &bselect[i]) {
            if (!usable) return true;
            Player::set_cur(i);
            resync();
            // It stays lit under the pointer.
            b->set_state(ButtonSprite::over);
            return true;
        }
        if (b == &bcreate[i]) {
            if (p.is_cur() || !p.empty) return true;
            // Read before set_cur replaces the current player; name_created_player returns to this
            // slot when the prompt closes without a name.
            _previous_row = cur_slot();
            // The slot is current and in use from now on; the name comes when the prompt closes.
            Player::set_cur(i);
            resync();
            entername.show("");
            return true;
        }
        if (b == &bdelete[i]) {
            if (!usable) return true;
            // Nothing is deleted yet: the row waits here until proc_event sees the dialog close
            // with a yes.
            _pending_row = i;
            deletedlg.show();
            return true;
        }
    }
    return false;
}

void ChoosePlayerScreen::resync()
{
    for (unsigned i = 0; i < row_count; ++i) {
        Player const& p = Player::get(i);
        bool const cur = p.is_cur();
        // The current row has select alone enabled, a used row select and delete, an empty row
        // create alone. on_click checks the same conditions again before it acts.
        bselect[i].set_enabled(cur || !p.empty);
        bcreate[i].set_enabled(!cur && p.empty);
        bdelete[i].set_enabled(!cur && !p.empty);
        if (cur) mark.set_pos(64, row_y(186, i));
        names[i].set_text(p.name);
    }
    mainmenu.resync();
}
