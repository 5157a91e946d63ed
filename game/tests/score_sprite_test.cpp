// The counting score display: its speed, its sparks and where it draws its number.
#include "game/score_sprite.hpp"

#include "frame/effect_levels.hpp"
#include "game/tests/screen_test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The sparks and the effect quality live outside the sprite and outlast a test, so both are put
// back around each one.
class Score : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_test::load_screen_images();
        score.load(&loader);
        _score_particles.clear();
    }
    // One test lowers the quality. Restoring it here works even if that test stops early.
    void TearDown() override
    {
        _score_particles.clear();
        set_effects_quality_level(1.0f);
        bjmgr.flip();
    }
    static int sparks()
    {
        // Walks the linked list, so it counts the sparks that exist at this moment.
        int n = 0;
        for (Kt::ParticleBase const* p = _score_particles.head(); p; p = p->next) ++n;
        return n;
    }

    ScoreSprite score;
};

// The speed per second is 100 plus 200 for each whole hundred still to go. After the first frame
// 895 are left, so the next adds (8 x 200 + 100) x 50 / 1000 = 85 and shows 190. Counting down
// mirrors this. From 0 to 7 the first step is 5, and the second is cut to the 2 that remain.
TEST_F(Score, CountsFasterTheFartherItHasToGoInEitherDirection)
{
    struct Case {
        int from;
        int to;
        std::vector<int> shown;  // after each 50 ms frame
    };
    Case const cases[] = {
        // 1000 away: (10 x 200 + 100) x 50 / 1000 = 105 in the first frame.
        {0, 1000, {105, 190, 275, 350, 415, 470, 525, 570, 615}},
        {1000, 0, {895, 810, 725, 650, 585, 530, 475, 430, 385}},
        {0, 7, {5, 7, 7}},
        {20, 20, {20, 20}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // sync shows a number at once and drops what was still to be counted; target then sets
        // where to count to.
        score.sync(c.from);
        score.target(c.to);
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            score.tick(0, 50);
            shown.push_back(score.shown);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(score.text.text(), std::to_string(c.shown.back()));
        // Five more seconds are ample to arrive. The number must then rest on the target without
        // overshooting.
        for (int i = 0; i < 100; ++i) score.tick(0, 50);
        EXPECT_EQ(score.shown, c.to);
        EXPECT_EQ(score.pending, 0);
    }
}

// The 105 points of the frame give about one spark for two points at full quality and one for four
// at 0.75. At 0.4, when counting down, or when switched off, there are none.
TEST_F(Score, SparksRiseFromTheNumberOnlyWhileCountingUp)
{
    struct Case {
        float quality;
        int pending;
        bool on;
        int sparks;  // in the first 50 ms frame, which counts 105
    };
    Case const cases[] = {
        {1.0f, 1000, true, 53}, {0.75f, 1000, true, 26}, {0.4f, 1000, true, 0},
        {1.0f, -1000, true, 0}, {1.0f, 1000, false, 0},
    };
    score.set_pos(200, 300);
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.quality) + ", " + std::to_string(c.pending));
        _score_particles.clear();
        set_effects_quality_level(c.quality);
        score.throws_sparks = c.on;
        // Starting from 5000 drops the rest left by the previous case, which would otherwise speed
        // up the count, and keeps the number at four digits.
        score.sync(5000);
        score.add(c.pending);
        score.tick(0, 50);
        EXPECT_EQ(sparks(), c.sparks);
        for (Kt::ParticleBase const* p = _score_particles.head(); p; p = p->next) {
            // The list is typed by the base class. The cast is unchecked and relies on this list
            // holding score particles alone.
            auto const* s = static_cast<ScoreParticle const*>(p);
            EXPECT_GE(s->life, 100u);
            EXPECT_LE(s->life, 400u);
            EXPECT_EQ(s->image, 3);
            EXPECT_EQ(s->alpha1, 32);
            EXPECT_EQ(s->v.x, 0);
            EXPECT_LE(s->v.y, -400);
            EXPECT_GE(s->v.y, -800);
            // The sprite stands at y 300 and the sparks start 18 below that. Their negative y
            // speed carries them up the screen.
            EXPECT_EQ(s->p0.y, 318);
            EXPECT_GE(s->p0.x, 200);
            EXPECT_LE(s->p0.x, 200 + 18 * 4) << "along the four digits shown before the frame";
        }
    }
}

// Both forms of set_pos have to move the text, which is a sprite of its own inside the score.
TEST_F(Score, TheNumberMovesWithTheSpriteAndDrawsInTheMenuFont)
{
    score.set_pos(Kt::Vec2<int>(40, 60));
    EXPECT_EQ(score.text.pos(), Kt::Vec2<int>(40, 60));
    score.set_pos(70, 80);
    EXPECT_EQ(score.text.pos(), Kt::Vec2<int>(70, 80));
    EXPECT_EQ(score.text.align, TextSprite::ALIGN_LEFT);
    EXPECT_EQ(score.base_speed, 100u);

    // A fresh sprite has no text yet, so zero must not be skipped as if it were no change.
    score.show_score(0);
    EXPECT_EQ(score.text.text(), "0") << "a first zero is written too";
    score.sync(-42);
    EXPECT_EQ(score.text.text(), "-42");
}

}  // namespace
