// Program entry: opens the window and waits for the player to close it.
#include <SDL.h>

#include <cstdio>

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "velmora-sudoku: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_WM_SetCaption("Tandril Games - Velmora Sudoku!", nullptr);
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
    if (!screen) {
        std::fprintf(stderr, "velmora-sudoku: cannot set a video mode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Flip(screen);
    SDL_Event ev;
    while (SDL_WaitEvent(&ev)) {
        if (ev.type == SDL_QUIT || (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE)) break;
    }
    SDL_Quit();
    return 0;
}
