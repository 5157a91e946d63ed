// The counting number display and its sparks.
#include "game/score_sprite.hpp"

#include "engine/to_string.hpp"
#include "frame/effect_levels.hpp"
#include "frame/glyph_set.hpp"
#include "game/unit_rand.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Counts a shown number toward a new value over time. add and target set pending, the signed
// distance left; tick moves part of it into shown at a speed that falls as the distance shrinks,
// and sync drops it to show a value at once. Counting up also adds sparks to the engine below.
Kt::ParticleEngine _score_particles;

ScoreSprite::~ScoreSprite() = default;

void ScoreSprite::load(Loader*)
{
    text.gs = &menu_glyphs;
    text.align = TextSprite::ALIGN_LEFT;
    base_speed = 100;
}

void ScoreSprite::add(int n) { pending += n; }

// Replaces a count still running, where add extends it.
void ScoreSprite::target(int v) { pending = v - shown; }

void ScoreSprite::sync(int v)
{
    pending = 0;
    show_score(v);
}

void ScoreSprite::show_score(int v)
{
    // A fresh display has shown at 0 but no text, so a first 0 must still get through.
    if (v == shown && !text.text().empty()) return;
    shown = v;
    text.set_text(Kt::util::to_string(v));
}

void ScoreSprite::set_pos(int x_, int y_)
{
    Sprite::set_pos(x_, y_);
    text.set_pos(x_, y_);
}

void ScoreSprite::display(SDL_Surface* screen) const
{
    Sprite::display(screen);
    text.display(screen);
}

void ScoreSprite::tick(unsigned now, unsigned dt)
{
    Sprite::tick(now, dt);
    if (pending != 0) {
        // The speed grows with the distance either way, in 64 bits so that no distance overflows it.
        std::uint64_t const distance = std::uint64_t(std::llabs(std::int64_t(pending)));
        std::uint64_t const speed = distance / 100 * 200 + base_speed;
        // With 250 to go, a base speed of 100 and a 16 ms frame, speed is 2 * 200 + 100 = 500 and
        // the step 8. The cap at distance stops the count exactly on its target.
        std::int32_t const step = std::int32_t(std::min(distance, speed * dt / 1000));
        if (throws_sparks && pending > 0) {
            long const n = std::lround(float(step) * 0.5f * _particles_weight());
            for (long i = 0; i < n; ++i) _score_particles.add(new ScoreParticle(text));
        }
        if (pending > 0) {
            pending -= step;
            show_score(shown + step);
        } else {
            pending += step;
            show_score(shown - step);
        }
    }
    text.tick(now, dt);
}

// The draws are taken in a fixed order: life, speed, place along the number.
ScoreParticle::ScoreParticle(TextSprite const& text)
{
    life = unsigned(std::min(100 + int(300.0f * game::unit_rand()), 400));
    image = 3;
    alpha0 = 255;
    alpha1 = 32;
    op = Kt::BLIT_SURF;
    blend = Kt::BLEND_ADDITIVE;
    // 400 to 800 units a second upwards.
    int const s = int(100.0f * game::unit_rand()) + 100;
    v = Kt::Vec2<int>(0, -4 * s);
    float const along = std::min(game::unit_rand(), 1.0f);
    // Allows 18 pixels per character: halfway along "120" is 27 to the right.
    p0 = Kt::Vec2<int>(text.pos().x + int(18.0f * float(text.text().size()) * along), text.pos().y + 18);
}

ScoreParticle::~ScoreParticle() = default;
