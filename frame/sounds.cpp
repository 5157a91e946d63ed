// The sound effects and music tracks of the program.
#include "frame/sounds.hpp"

#include "media/audio/music.hpp"
#include "media/audio/sound.hpp"

Snd* _snd_button_over = nullptr;
Snd* _snd_button_click = nullptr;
Snd* _snd_not_a_match = nullptr;
Snd* _snd_match = nullptr;
Mus* _mus_menu = nullptr;
Mus* _game_mus[3] = {nullptr, nullptr, nullptr};

void register_sounds()
{
    _snd_button_over = Snd::snd_register(".a/button_over.wav", 1.0f);
    _snd_button_click = Snd::snd_register(".a/button_down.wav", 1.0f);
    _snd_not_a_match = Snd::snd_register(".a/not_a_match.wav", 0.25f);
    _snd_match = Snd::snd_register(".a/match.wav", 0.5f);
    // The lengths plan how long the music controller lets one play of a track last.
    _mus_menu = Mus::mus_register(".a/menu.ogg", 0.5f, 184000);
    _game_mus[0] = Mus::mus_register(".a/game-0.ogg", 1.0f, 276000);
    _game_mus[1] = Mus::mus_register(".a/game-1.ogg", 1.0f, 231000);
    _game_mus[2] = Mus::mus_register(".a/game-2.ogg", 1.0f, 239000);
}
