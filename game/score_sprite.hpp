// A counting number display that throws rising sparks while it counts up.
#pragma once

#include "frame/particles.hpp"
#include "frame/sprite.hpp"
#include "frame/text_sprite.hpp"

#include <cstdint>

// Where every counting display throws its sparks; the game screen ticks and draws it.
extern Kt::ParticleEngine _score_particles;

// Runs the shown value toward a target, faster the farther it still has to go: each whole hundred
// still to count adds 200 a second to the base speed.
class ScoreSprite : public Sprite {
public:
    ScoreSprite() = default;
    ~ScoreSprite() override;

    void tick(unsigned now, unsigned dt) override;
    // The sprite's own image, if any, then the number.
    void display(SDL_Surface* screen) const override;
    // The menu font, left-aligned, and the speed of a display that counts on screen.
    void load(Loader* l) override;
    using Sprite::load;
    // Moves the number with the sprite.
    void set_pos(int x, int y) override;
    using Sprite::set_pos;

    // Counts n more.
    void add(int n);
    // Counts toward v.
    void target(int v);
    // Shows v at once.
    void sync(int v);
    void show_score(int v);

    TextSprite text;
    std::int32_t shown = 0;
    std::int32_t pending = 0;  // still to count; negative counts down
    std::uint32_t base_speed = 1000;  // per second
    bool throws_sparks = true;
};

// A spark that rises from somewhere along the number and fades to a glimmer.
class ScoreParticle : public Kt::Particle {
public:
    explicit ScoreParticle(TextSprite const& text);
    ~ScoreParticle() override;
};
