// The program's entry on Linux: finds the data folder, links the screens and runs the game.
#include "engine/messages.hpp"
#include "engine/os/std_streams.hpp"
#include "frame/data_folder.hpp"
#include "frame/dialogs.hpp"
#include "frame/screen_links.hpp"
#include "frame/tev_main.hpp"
#include "game/play_screen.hpp"
#include "game/player.hpp"
#include "game/puzzle_file.hpp"
#include "screens/choose_game_screen.hpp"
#include "screens/choose_player_screen.hpp"
#include "screens/high_scores_screen.hpp"
#include "screens/how_to_play_screen.hpp"
#include "screens/main_menu_screen.hpp"
#include "screens/new_player_screen.hpp"
#include "screens/splash_screen.hpp"
#include "screens/title_screen.hpp"

int SDL_main(int argc, char** argv);

int SDL_main(int argc, char** argv)
{
    // The lower layers reach these screens only through the links.
    ScreenLinks& links = screen_links();
    links.main_menu = &mainmenu;
    links.choose_game = choosegamescreen();
    links.high_scores = highscoresscreen();
    links.game = playscreen();

    ProgramParts parts;
    parts.first_screen = &splashscreen;
    // The high-score table reads its file as it loads; the order is the images' registration order.
    parts.screens = {highscoresscreen(), &titlescreen, howtoplayscreen(), &mainmenu,        playscreen(),
                     &chooseplayerscreen, &entername,  choosegamescreen(), &newplayerscreen};
    parts.check_data = check_puzzle_files;
    parts.read_players = Player::read_all;
    parts.save_players = save_players_at_exit;
    // Unlike SDL's own glue, the status is passed on: a failed start is not a success.
    return tev_main(argc, argv, parts);
}

int main(int argc, char** argv)
{
    // Before anything opens a file: started without stderr, the X connection would take its number.
    if (!Kt::open_closed_std_streams()) {
        Kt::say("cannot open /dev/null onto a closed standard stream");
        return 1;
    }
    // Without a data folder the working directory stays; the puzzle check then names what is missing.
    enter_data_folder();
    return SDL_main(argc, argv);
}
