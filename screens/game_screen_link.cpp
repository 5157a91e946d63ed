// The menus' link to the game screen.
#include "screens/game_screen_link.hpp"

TDE*& game_screen_link()
{
    static TDE* game = nullptr;
    return game;
}
