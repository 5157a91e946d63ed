// A frame of the compositor, still or changed, takes nothing from the general heap once the first
// frames are drawn.
// Every allocation of this process is counted, so the test has a binary of its own.
#include <gtest/gtest.h>

#include "engine/testing/counted_allocations.hpp"
#include "media/compose/tests/game_frame.hpp"

using counted::allocations;

TEST(StillFrame, AllocatesNothingFromTheHeapOnceTheFirstFramesAreDrawn)
{
    compose_test::GameFrame game;
    // The first frames, one of them changed, size the lists and fill the small-block allocator's
    // free list.
    game.draw();
    game.draw(1);
    game.draw();
    long const before = allocations;
    for (int i = 0; i < 10; ++i) game.draw();
    EXPECT_EQ(allocations - before, 0);

    // Nor does a changed frame, whose rectangles reuse the lists of the first frames.
    long const changed = allocations;
    game.draw(1);
    game.draw();
    EXPECT_EQ(allocations - changed, 0);

    // The counter does see the compositor's allocations: a finer grid makes new cells and lists.
    long const finer = allocations;
    game.manager().reset({1024, 768}, 16);
    game.draw();
    EXPECT_GT(allocations - finer, 0);
}
