// The spark that flies from a cell when a digit lands there without conflict.
#pragma once

#include "engine/vec2.hpp"
#include "frame/particles.hpp"

// An additive spark of particle image 1 or 3 that lives 200 to 800 ms, born within 30 units of
// the point and flying up to 400 units a second across and 300 up or down.
class ParticleFlash : public Kt::Particle {
public:
    explicit ParticleFlash(Kt::Vec2<int> const& point);
    ~ParticleFlash() override;
};
