// A named image, loaded on demand and freed on request, that knows its world and screen sizes.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/vec2.hpp"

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
    // The loaded image in the display's format; null while not loaded.
    SDL_Surface* surface() const { return surface_; }

    // 0 while not loaded.
    int screen_w() const { return surface_ ? surface_->w : 0; }
    int screen_h() const { return surface_ ? surface_->h : 0; }
    Kt::Vec2<int> screen_wh() const { return {screen_w(), screen_h()}; }

    // Set by every successful decode and kept while not loaded; 0 x 0 until the first.
    int world_w() const { return world_w_; }
    int world_h() const { return world_h_; }
    Kt::Vec2<int> world_wh() const { return {world_w_, world_h_}; }

private:
    SDL_Surface* surface_;
    std::string name_;
    int world_w_ = 0;
    int world_h_ = 0;
};
