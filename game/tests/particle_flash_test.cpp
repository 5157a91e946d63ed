// Sparks: the ranges their draws give, the order of the draws, and where they come from.
#include "game/particle_flash.hpp"

#include "engine/memory_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(ParticleFlash, DrawsStayInTheirRanges)
{
    Kt::Vec2<int> const point{280, 383};
    bool saw[4] = {};
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::srand(seed);
        // The first two draws decide the life and the image.
        int const life_draw = std::rand();
        int const image_draw = std::rand();
        std::srand(seed);
        ParticleFlash const p(point);
        SCOPED_TRACE(seed);
        EXPECT_EQ(p.life, unsigned(std::min(int(float(life_draw) * 0x1p-31f * 600.0f) + 200, 800)));
        EXPECT_EQ(p.image, image_draw > 0x3FFFFFFE ? 3 : 1);
        saw[p.image] = true;
        EXPECT_LE(std::abs(p.v.x), 400);
        EXPECT_LE(std::abs(p.v.y), 300);
        EXPECT_LE(std::abs(p.p0.x - point.x), 30);
        EXPECT_LE(std::abs(p.p0.y - point.y), 30);
        EXPECT_EQ(p.alpha0, 255);
        EXPECT_EQ(p.alpha1, 0);
        EXPECT_EQ(p.op, Kt::BLIT_SURF);
        EXPECT_EQ(p.blend, Kt::BLEND_ADDITIVE);
    }
    EXPECT_TRUE(saw[1] && saw[3]);
}

TEST(ParticleFlash, LivesInABlockOfTheSmallBlockAllocator)
{
    auto* first = new ParticleFlash(Kt::Vec2<int>(0, 0));
    void* const block = first;
    delete first;
    // The block just released is the next one handed out for that size.
    void* const again = Kt::MemoryManager::alloc_bytes(sizeof(ParticleFlash));
    EXPECT_EQ(again, block);
    Kt::MemoryManager::delete_bytes(again, sizeof(ParticleFlash));
}

}  // namespace
