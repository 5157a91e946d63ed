// The mapping between the fixed 1024 x 768 world of the game logic and the display's pixels.
#pragma once

#include <SDL.h>

#include "engine/rect.hpp"
#include "engine/vec2.hpp"

// Each axis converts on its own: the value times target size / source size in single precision,
// rounded half away from zero. While the screen is the world's size every conversion is an exact copy.
namespace ScreenHacks {

bool screen_is_identity();

// Screen size / world size and world size / screen size, per axis; also while the views are equal.
Kt::Vec2<float> world_to_screen_factor();
Kt::Vec2<float> screen_to_world_factor();

// Record a view's size and recompute whether the two views are equal.
void set_screen_view(Kt::Vec2<int> size);
void set_world_view(Kt::Vec2<int> size);

Kt::Vec2<int> world_to_screen_pos(Kt::Vec2<int> const& p);
Kt::Rect<int> world_to_screen(Kt::Rect<int> const& r);
Kt::Vec2<int> screen_to_world_pos(Kt::Vec2<int> const& p);
Kt::Rect<int> screen_to_world(Kt::Rect<int> const& r);

// The mouse position of a motion or button event in world units; (0, 0) for any other event.
Kt::Vec2<int> screen_to_world(SDL_Event const* e);
// The relative motion of a motion event in world units; (0, 0) for any other event.
Kt::Vec2<int> screen_to_world_rel(SDL_Event const* e);

}  // namespace ScreenHacks
