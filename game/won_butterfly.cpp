// The butterflies of the celebration.
#include "game/won_butterfly.hpp"

#include "engine/to_string.hpp"
#include "engine/trig.hpp"
#include "game/unit_rand.hpp"
#include "media/assets/loader.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int world_w = 1024;
constexpr int world_h = 768;

}  // namespace

WonButterFly::~WonButterFly() = default;

Kt::util::RandGen& WonButterFly::_rg()
{
    static Kt::util::RandGen rg(8267);
    return rg;
}

void WonButterFly::load()
{
    int const kind = int(_rg().next_f() * float(kinds));
    std::string const stem = ".i/game/bf/b" + Kt::util::to_string(kind);
    frames[0] = loader.get_surface(stem + "_0.png");
    frames[1] = loader.get_surface(stem + "_1.png");
}

void WonButterFly::tick(unsigned now, unsigned dt)
{
    Sprite::tick(now, dt);

    bool const beat = flap_ms <= dt;
    flap_ms -= std::min(flap_ms, dt);
    if (beat) {
        frame = 1 - frame;
        image = frames[frame];
        flap_ms = 20 + unsigned(80.0f * _rg().next_f());
    }
    if (!effectors().empty()) return;

    // A new flight until the first, and again once the whole butterfly is above the world.
    if (launch_time == 0 || y + display_region().h <= 0) launch(now);

    float const t = float(now - launch_time) / 1000.0f;
    int const angle = int(std::roundf(sway_rate * t));
    set_pos(Kt::Vec2<int>(launch_x + int(sway_amplitude * Kt::sin_deg(angle)), int(vertical_speed * t + float(launch_y))));
}

// The draws are taken in a fixed order: start row, start column, sway width, sway rate, speed.
void WonButterFly::launch(unsigned now)
{
    float const u_row = game::unit_rand();
    float const u_column = game::unit_rand();
    launch_x = std::min(int(float(world_w) * u_column), world_w);
    launch_y = world_h + std::min(int(float(world_h) * u_row), world_h);
    set_pos(launch_x, launch_y);
    launch_time = now;
    sway_amplitude = std::min(100.0f + 50.0f * game::unit_rand(), 150.0f);
    sway_rate = std::min(60.0f + 150.0f * game::unit_rand(), 210.0f);
    vertical_speed = -std::min(60.0f + 150.0f * game::unit_rand(), 210.0f);
}
