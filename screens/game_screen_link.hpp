// The game screen as the menus lead to it.
#pragma once

class TDE;

// The program points it at playscreen() at start-up, before the menus take input; while it is null
// a menu that would lead to the game stays where it is. Not owned.
TDE*& game_screen_link();
