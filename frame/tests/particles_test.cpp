// Particles: life and death, kinematics, interpolation, drawing, the engine's order, allocation
// from the small-block allocator and the record's round trip.
#include "engine/memory_manager.hpp"
#include "frame/particles.hpp"
#include "frame/tests/frame_test_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using frame_test::drawn;

class Particles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table's twelve images, each a loaded 32 x 32 one.
        for (Surf*& p : particles) p = frame_test::test_image(32, 32);
    }
    void TearDown() override
    {
        for (Surf*& p : particles) p = nullptr;
        bjmgr.flip();
    }
};

// The one job a particle draws at an age, ticked there from its birth.
BlitJob drawn_at(Kt::Particle& p, unsigned age)
{
    p.tick(0, age - p.age);
    p.display(nullptr);
    std::vector<BlitJob> jobs = drawn();
    EXPECT_EQ(jobs.size(), 1u) << "age " << age;
    return jobs.empty() ? BlitJob() : jobs[0];
}

TEST_F(Particles, ColourAndAlphaFollowTheLife)
{
    auto* p = new Kt::Particle;
    p->life = 1000;
    struct Case {
        unsigned age;
        std::uint32_t cl;
        unsigned ai;
    };
    for (Case c : std::vector<Case>{{0, 0xFFFFFFFF, 255}, {500, 0x7F7F7FFF, 127}, {1000, 0x000000FF, 0}}) {
        BlitJob const j = drawn_at(*p, c.age);
        EXPECT_EQ(j.cl.rgba(), c.cl) << "age " << c.age;
        EXPECT_EQ(j.ai, c.ai) << "age " << c.age;
        EXPECT_TRUE(p->alive);
    }
    p->tick(0, 1);
    EXPECT_FALSE(p->alive);
    p->tick(0, 50);
    EXPECT_EQ(p->age, 1001u);  // a dead particle no longer ages
    p->display(nullptr);
    EXPECT_TRUE(drawn().empty());
    delete p;
}

TEST_F(Particles, KinematicsTruncateTowardZero)
{
    struct Case {
        Kt::Vec2<int> p0, v, a;
        unsigned age;
        Kt::Vec2<int> pos;
    };
    std::vector<Case> const cases = {
        {{100, 100}, {180, -20}, {0, 0}, 500, {190, 90}},
        {{100, 100}, {180, -20}, {0, 0}, 1000, {280, 80}},
        {{50, 50}, {-3, 3}, {0, 0}, 100, {50, 50}},
        {{50, 50}, {-3, 3}, {0, 0}, 400, {49, 51}},
        {{0, 0}, {0, 0}, {100, -100}, 2000, {200, -200}},
        {{0, 0}, {10, 0}, {4, 0}, 500, {5, 0}},  // 5 + 0.5
    };
    for (Case const& c : cases) {
        Kt::Particle p;
        p.life = 10000;
        p.p0 = c.p0;
        p.v = c.v;
        p.a = c.a;
        BlitJob const j = drawn_at(p, c.age);
        EXPECT_EQ(p.pos, c.pos) << "age " << c.age;
        // Centred on the position at the image's size.
        EXPECT_EQ(j.r, Kt::Rect<int>(c.pos.x - 16, c.pos.y - 16, 32, 32)) << "age " << c.age;
    }
}

TEST_F(Particles, ScaleShrinksAroundThePosition)
{
    Kt::Particle p;
    p.life = 1000;
    p.p0 = Kt::Vec2<int>(200, 200);
    p.scale1 = Kt::Vec2<int>(1024, 1024);
    p.op = Kt::BLIT_SURF;
    p.blend = Kt::BLEND_ADDITIVE;
    BlitJob j = drawn_at(p, 0);
    EXPECT_EQ(j.r, Kt::Rect<int>(184, 184, 32, 32));
    EXPECT_EQ(j.flags, unsigned(Kt::BLIT_SURF | Kt::BLEND_ADDITIVE));
    j = drawn_at(p, 500);
    EXPECT_EQ(j.r, Kt::Rect<int>(188, 188, 24, 24));
}

TEST_F(Particles, NothingWithoutAnImage)
{
    Kt::Particle p;
    p.life = 100;
    p.image = 3;
    particles[3] = frame_test::unloaded_image(".i/test/never.png");
    p.display(nullptr);
    p.image = particle_image_count;  // beyond the table
    p.display(nullptr);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(Particles, EngineTicksAndDrawsTheNewestFirstAndDropsTheDead)
{
    Kt::ParticleEngine engine;
    EXPECT_TRUE(engine.empty());
    engine.clear();
    engine.add(nullptr);
    EXPECT_TRUE(engine.empty());

    auto* a = new Kt::Particle;
    a->life = 100;
    a->p0 = Kt::Vec2<int>(10, 10);
    auto* b = new Kt::Particle;
    b->life = 300;
    b->p0 = Kt::Vec2<int>(20, 20);
    engine.add(a);
    engine.add(b);
    engine.tick(0, 50);
    engine.display(nullptr);
    std::vector<BlitJob> jobs = drawn();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].r.x, 20 - 16);  // b first
    EXPECT_EQ(jobs[1].r.x, 10 - 16);

    engine.tick(0, 100);  // a passes its life and goes in the same tick
    ASSERT_NE(engine.head(), nullptr);
    EXPECT_EQ(engine.head(), b);
    EXPECT_EQ(engine.head()->next, nullptr);
    engine.clear();
    EXPECT_TRUE(engine.empty());
}

// A particle class of another size: blocks go back in the size class of the concrete object.
struct BigParticle : Kt::Particle {
    char payload[200] = {};
};

TEST_F(Particles, ComeFromAndGoBackToTheSmallBlockAllocator)
{
    for (std::size_t size : {sizeof(Kt::Particle), sizeof(BigParticle)}) {
        Kt::ParticleBase* p = size == sizeof(BigParticle) ? new BigParticle : new Kt::Particle;
        void* const block = p;
        delete p;  // through the base: the concrete size comes back
        void* const again = Kt::MemoryManager::alloc_bytes(size);
        EXPECT_EQ(again, block) << size;
        Kt::MemoryManager::delete_bytes(again, size);
    }
}

TEST_F(Particles, RecordRoundTripAndShortRecord)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Kt::Particle out;
    out.p0 = Kt::Vec2<int>(1, -2);
    out.v = Kt::Vec2<int>(3, -4);
    out.a = Kt::Vec2<int>(5, -6);
    out.pos = Kt::Vec2<int>(7, -8);
    out.alive = false;
    out.life = 99;
    ASSERT_TRUE(out.write(f));
    long const size = std::ftell(f);
    EXPECT_EQ(size, 4 + 13 + 8 * 4 + 1);  // tag with its length and final zero, four vectors, the byte

    std::rewind(f);
    Kt::Particle in;
    ASSERT_TRUE(in.read(f));
    EXPECT_EQ(in.p0, out.p0);
    EXPECT_EQ(in.v, out.v);
    EXPECT_EQ(in.a, out.a);
    EXPECT_EQ(in.pos, out.pos);
    EXPECT_FALSE(in.alive);
    EXPECT_EQ(in.life, 0u);  // not stored

    // Cut before the alive byte: the record is reported incomplete.
    std::FILE* cut = std::tmpfile();
    std::rewind(f);
    std::vector<char> bytes(std::size_t(size - 1));
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fwrite(bytes.data(), 1, bytes.size(), cut);
    std::rewind(cut);
    Kt::Particle partial;
    EXPECT_FALSE(partial.read(cut));
    std::fclose(cut);
    std::fclose(f);
}

}  // namespace
