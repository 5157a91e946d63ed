// The measuring script's yardstick: a bare SDL 1.2 loop paced as the game's frame loop is.
//
//     bare_sdl_loop idle|blit WIDTH HEIGHT
//
// idle polls the events of every frame and draws nothing; blit also blits a screen-sized opaque picture,
// made as the game's loader makes its pictures (the display's format with alpha), to the whole screen
// and updates all of it. It runs until its window is closed.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The game's floor between the starts of two frames.
constexpr Uint32 frame_ms = 10;

int usage()
{
    std::fprintf(stderr, "usage: bare_sdl_loop idle|blit WIDTH HEIGHT\n");
    return 2;
}

// An opaque picture, as a background is, whose pixels all differ, so the blit cannot be a fill.
SDL_Surface* picture(SDL_Surface const* screen)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, 32, 0x00FF0000, 0x0000FF00,
                                          0x000000FF, 0);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = ((x * 7919u) ^ (y * 104729u)) & 0xFFFFFF;
    }
    SDL_Surface* converted = SDL_DisplayFormatAlpha(s);
    SDL_FreeSurface(s);
    return converted;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return usage();
    bool const blit = std::strcmp(argv[1], "blit") == 0;
    if (!blit && std::strcmp(argv[1], "idle") != 0) return usage();
    int const w = std::atoi(argv[2]);
    int const h = std::atoi(argv[3]);
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return usage();

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_WM_SetCaption("bare SDL loop", nullptr);
    SDL_Surface* const screen = SDL_SetVideoMode(w, h, 0, 0);
    SDL_Surface* const image = screen && blit ? picture(screen) : nullptr;
    if (!screen || (blit && !image)) {
        std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    Uint32 last = SDL_GetTicks();
    for (;;) {
        Uint32 const now = SDL_GetTicks();
        if (now - last < frame_ms) {
            ::usleep((frame_ms - (now - last)) * 1000u);
            continue;
        }
        last = now;
        if (blit) {
            SDL_BlitSurface(image, nullptr, screen, nullptr);
            SDL_UpdateRect(screen, 0, 0, 0, 0);
        }
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) {
                SDL_FreeSurface(image);
                SDL_Quit();
                return 0;
            }
    }
}
