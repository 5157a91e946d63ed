// The spark that flies from a cell when a digit lands there without conflict.
#include "game/particle_flash.hpp"

#include "game/unit_rand.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float two_pi = 6.2831855f;
// Half the draws lie above this one.
constexpr int half_of_rand = 0x3FFFFFFE;

float angle() { return std::min(2.0f * game::unit_rand() - 1.0f, 1.0f) * two_pi; }

// trunc(min(r, 1) x reach x wave), the reach in single precision, the wave in double.
int along(float reach, double wave) { return int(double(std::min(game::unit_rand(), 1.0f) * reach) * wave); }

}  // namespace

// The draws are taken in a fixed order: life, image, direction, speed, start angle, start offset.
ParticleFlash::ParticleFlash(Kt::Vec2<int> const& point)
{
    life = unsigned(std::min(int(game::unit_rand() * 600.0f) + 200, 800));
    image = std::rand() > half_of_rand ? 3 : 1;
    alpha0 = 255;
    alpha1 = 0;
    op = Kt::BLIT_SURF;
    blend = Kt::BLEND_ADDITIVE;

    double const a = angle();
    v.x = along(400.0f, std::cos(a));
    v.y = along(300.0f, std::sin(a));
    double const b = angle();
    p0.x = point.x + along(30.0f, std::cos(b));
    p0.y = point.y + along(30.0f, std::sin(b));
}

ParticleFlash::~ParticleFlash() = default;
