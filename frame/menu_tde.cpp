// The base of the menu screens.
#include "frame/menu_tde.hpp"

#include "frame/sounds.hpp"
#include "media/audio/music_ctl.hpp"

// Both focus handlers steer the shared MusicCtl; on gain the order is clear, fade out, then loop.
void MenuTDE::on_app_input_focus_lost(AppState const&)
{
    MusicCtl::ctl()->fade_out(200);
}

void MenuTDE::on_app_input_focus_gained(AppState const&)
{
    MusicCtl* ctl = MusicCtl::ctl();
    ctl->clear();
    ctl->fade_out(200);
    ctl->play_loop(_mus_menu, 500);
}
