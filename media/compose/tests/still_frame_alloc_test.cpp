// A still frame of the compositor takes nothing from the general heap once the first frames are drawn.
// Every allocation of this process is counted, so the test has a binary of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "media/compose/tests/game_frame.hpp"

namespace {

std::atomic<long> allocations{0};

void* counted(std::size_t n)
{
    ++allocations;
    void* p = std::malloc(n ? n : 1);
    if (!p) std::abort();
    return p;
}

}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

TEST(StillFrame, AllocatesNothingFromTheHeapOnceTheFirstFramesAreDrawn)
{
    compose_test::GameFrame game;
    // The first frames size the lists and fill the small-block allocator's free list.
    game.draw();
    game.draw();
    game.draw();
    long const before = allocations;
    for (int i = 0; i < 10; ++i) game.draw();
    EXPECT_EQ(allocations - before, 0);

    // The counter does see the compositor's allocations: a changed frame makes its rectangles.
    long const still = allocations;
    game.draw(1);
    EXPECT_GT(allocations - still, 0);
}
