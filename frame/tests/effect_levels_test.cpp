// The effect-level switches and the spark weight over the effects quality.
#include "frame/effect_levels.hpp"

#include <gtest/gtest.h>

#include <vector>

TEST(EffectLevels, ThresholdsAndWeight)
{
    struct Case {
        float q;
        bool fade, glow, message, particles;
        float weight;
    };
    // Switches come on one after another as quality rises: the fade at 0.1, the glow by 0.15,
    // messages by 0.4 and particles at 0.5, with 139/279 (about 0.498) just short of that. The
    // weight then climbs from 0 at 0.5 to 1 at full quality, so 0.75 gives 0.5.
    std::vector<Case> const cases = {
        {0.0f, false, false, false, false, 0.0f},   {0.09f, false, false, false, false, 0.0f},
        {0.1f, true, false, false, false, 0.0f},    {0.15f, true, true, false, false, 0.0f},
        {0.4f, true, true, true, false, 0.0f},      {139.0f / 279.0f, true, true, true, false, 0.0f},
        {0.5f, true, true, true, true, 0.0f},       {0.75f, true, true, true, true, 0.5f},
        {1.0f, true, true, true, true, 1.0f},
    };
    for (Case const& c : cases) {
        set_effects_quality_level(c.q);
        EXPECT_EQ(_screen_fade_enabled(), c.fade) << c.q;
        EXPECT_EQ(_button_glow_enabled(), c.glow) << c.q;
        EXPECT_EQ(_message_fade_enabled(), c.message) << c.q;
        EXPECT_EQ(_particles_enabled(), c.particles) << c.q;
        EXPECT_FLOAT_EQ(_particles_weight(), c.weight) << c.q;
    }
    // The level is shared by the whole program, so it is put back for the tests that follow.
    set_effects_quality_level(1.0f);
}

TEST(EffectLevels, StartsAtFullQualityAndClamps)
{
    // Holds only if each test that ran earlier in this process restored full quality.
    EXPECT_FLOAT_EQ(effects_quality(), 1.0f);
    set_effects_quality_level(2.5f);
    EXPECT_FLOAT_EQ(effects_quality(), 1.0f);
    set_effects_quality_level(-1.0f);
    EXPECT_FLOAT_EQ(effects_quality(), 0.0f);
    EXPECT_FALSE(_screen_fade_enabled());
    set_effects_quality_level(1.0f);
}
