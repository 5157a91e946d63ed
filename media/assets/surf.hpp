// A named image, loaded on demand and freed on request, that knows its world and screen sizes.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/vec2.hpp"

class AlphaRuns;

// The world size is the size of the image file; the screen size that of the loaded surface, which is
// rescaled to the display's resolution once, when it is loaded. The program's images are made and
// owned by the loader.
class Surf {
public:
    Surf(std::string const& name, SDL_Surface* surface);
    ~Surf();
    Surf(Surf const&) = delete;
    Surf& operator=(Surf const&) = delete;

    // Nothing when already loaded. The bytes come from the resource pack, else from the plain file of
    // that name under the working directory; an image found in neither, or that cannot be decoded,
    // ends the program through Kt::end_with_failure. One that cannot be converted or rescaled stays
    // not loaded.
    void load();
    // Nothing when not loaded; the object, its name and its world size stay.
    void unload();

    // s is not null and its image is loaded.
    static bool ok(Surf const* s) { return s && s->surface_; }

    std::string const& name() const { return name_; }
    // The loaded image in the display's format; null while not loaded. Its pixels never change while it
    // is loaded: the compositor draws nothing for a frame whose jobs equal the previous frame's, and the
    // runs of alpha_runs() are kept until the image is freed. Whoever needs other pixels loads the image
    // again (and tells the compositor to forget its previous frame).
    SDL_Surface* surface() const { return surface_; }

    // 0 while not loaded.
    int screen_w() const { return screen_w_; }
    int screen_h() const { return screen_h_; }
    Kt::Vec2<int> screen_wh() const { return {screen_w_, screen_h_}; }

    // Counts the images loaded, freed or given to a Surf, of every Surf: what was worked out from images
    // and their sizes holds while the count stays the same.
    static unsigned changes() { return changes_; }

    // Where the loaded image's opaque, clear and soft pixels lie, for its full-intensity alpha blits:
    // found on the first call after it was loaded (its first such blit), not at load, and kept until it
    // is freed. Only for a loaded image.
    AlphaRuns const& alpha_runs() const;

    // Set by every successful decode and kept while not loaded; 0 x 0 until the first.
    int world_w() const { return world_w_; }
    int world_h() const { return world_h_; }
    Kt::Vec2<int> world_wh() const { return {world_w_, world_h_}; }

private:
    void keep(SDL_Surface* s);

    SDL_Surface* surface_ = nullptr;
    std::string name_;
    int world_w_ = 0;
    int world_h_ = 0;
    // The surface's size, at hand for the blit jobs made every frame.
    int screen_w_ = 0;
    int screen_h_ = 0;
    // Made with the surface's pixels, and freed with them.
    mutable std::unique_ptr<AlphaRuns> runs_;
    static inline unsigned changes_ = 0;
};
