// The sound effects and music tracks of the program, registered once at start-up.
#pragma once

class Mus;
class Snd;

// Null until register_sounds has run.
extern Snd* _snd_button_over;
extern Snd* _snd_button_click;
extern Snd* _snd_not_a_match;
extern Snd* _snd_match;
extern Mus* _mus_menu;
extern Mus* _game_mus[3];

// Registers the four effects and four tracks in a fixed order; they load later, a few per frame.
void register_sounds();
