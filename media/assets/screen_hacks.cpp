// The mapping between the fixed 1024 x 768 world of the game logic and the display's pixels.
#include "media/assets/screen_hacks.hpp"

#include <cmath>

#include "engine/sdl_events.hpp"

namespace ScreenHacks {

namespace {

// Constant-initialised, so they hold their sizes before any other file's initialiser can ask.
Kt::Vec2<int> _world_view{1024, 768};
Kt::Vec2<int> _screen_view{1024, 768};
// Cached so that conversions need no comparison; both setters refresh it, and it starts true
// because the two views start equal.
bool _is_identity = true;

enum class Way { to_screen, to_world };

// Target size over source size, per axis: with an 800 x 600 screen, to_screen gives 800 / 1024 =
// 0.78125 on both axes and to_world gives 1.28.
Kt::Vec2<float> factor(Way way)
{
    Kt::Vec2<int> const& from = way == Way::to_screen ? _world_view : _screen_view;
    Kt::Vec2<int> const& to = way == Way::to_screen ? _screen_view : _world_view;
    return {float(to.x) / float(from.x), float(to.y) / float(from.y)};
}

// The cast alone would truncate: 2 * 0.78125 = 1.5625 becomes 2 here, not 1.
int scaled(int v, float f) { return int(std::roundf(float(v) * f)); }

Kt::Vec2<int> convert(Kt::Vec2<int> const& p, Way way)
{
    if (_is_identity) return p;
    Kt::Vec2<float> const f = factor(way);
    return {scaled(p.x, f.x), scaled(p.y, f.y)};
}

Kt::Rect<int> convert(Kt::Rect<int> const& r, Way way)
{
    if (_is_identity) return r;
    Kt::Vec2<float> const f = factor(way);
    // Position and size round separately, so a converted right edge can miss the conversion of x +
    // w: at 0.78125, x = 2 and w = 2 become 2 and 2, an edge at 4, while 4 itself becomes 3.
    return {scaled(r.x, f.x), scaled(r.y, f.y), scaled(r.w, f.x), scaled(r.h, f.y)};
}

void recompute_identity() { _is_identity = _screen_view == _world_view; }

}  // namespace

bool screen_is_identity() { return _is_identity; }

Kt::Vec2<float> world_to_screen_factor() { return factor(Way::to_screen); }
Kt::Vec2<float> screen_to_world_factor() { return factor(Way::to_world); }

void set_screen_view(Kt::Vec2<int> size)
{
    _screen_view = size;
    recompute_identity();
}

void set_world_view(Kt::Vec2<int> size)
{
    _world_view = size;
    recompute_identity();
}

Kt::Vec2<int> world_to_screen_pos(Kt::Vec2<int> const& p) { return convert(p, Way::to_screen); }
Kt::Rect<int> world_to_screen(Kt::Rect<int> const& r) { return convert(r, Way::to_screen); }
Kt::Vec2<int> screen_to_world_pos(Kt::Vec2<int> const& p) { return convert(p, Way::to_world); }
Kt::Rect<int> screen_to_world(Kt::Rect<int> const& r) { return convert(r, Way::to_world); }

Kt::Vec2<int> screen_to_world(SDL_Event const* e)
{
    // SDL_Event is a union, so the event's kind decides which member may be read.
    if (Kt::is_mouse_motion_event(e)) return convert({e->motion.x, e->motion.y}, Way::to_world);
    if (Kt::is_mouse_button_event(e)) return convert({e->button.x, e->button.y}, Way::to_world);
    return {};
}

Kt::Vec2<int> screen_to_world_rel(SDL_Event const* e)
{
    // Each step is rounded on its own, so steps need not add up to the converted total: at 1.28,
    // three steps of 1 give 3, while one step of 3 gives 4.
    if (Kt::is_mouse_motion_event(e)) return convert({e->motion.xrel, e->motion.yrel}, Way::to_world);
    return {};
}

}  // namespace ScreenHacks
