// The row-buffer pool: sizes, reuse, and buffers coming back on every way out.
#include "media/blit/scanline_pool.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Exercises the static pool behind scoped_scanline, first by calling acquire_buf and release_buf
// by hand, then through scoped objects whose destructors return the buffers. A buffer is a pair of
// capacity and pointer. The pool outlives each test, so the exact entry counts checked here rely
// on SetUp emptying it first.
class ScanlinePool : public ::testing::Test {
protected:
    // Each test starts from an empty pool, whatever ran before it in this process.
    void SetUp() override
    {
        // The pool holds bare array pointers, so clear() alone would leak them.
        for (auto& b : scoped_scanline::_pool) delete[] b.second;
        scoped_scanline::_pool.clear();
    }
};

}  // namespace

TEST_F(ScanlinePool, RoundsUpToWholeGranulesAndPoolsOnlyUpToOneRow)
{
    struct Case {
        unsigned long asked, capacity;
        bool pooled;
    };
    // Capacities are multiples of 512: 4097 takes nine granules, 4608, and is past the 4096 limit
    // for pooling. A request for 0 still gets a non-null pointer.
    Case const cases[] = {{0, 0, true}, {1, 512, true}, {512, 512, true}, {513, 1024, true},
                          {4096, 4096, true}, {4097, 4608, false}, {10000, 10240, false}};
    for (Case const& c : cases) {
        scoped_scanline::buffer const b = scoped_scanline::acquire_buf(c.asked);
        EXPECT_EQ(b.first, c.capacity) << c.asked;
        ASSERT_NE(b.second, nullptr);
        scoped_scanline::release_buf(b);
        EXPECT_EQ(scoped_scanline::_pool.size(), c.pooled ? 1u : 0u) << c.asked;
        // A buffer left from this case could serve the next one and upset its count.
        SetUp();
    }
}

TEST_F(ScanlinePool, ReusesTheLastBufferWhenLargeEnoughAndReplacesItOtherwise)
{
    scoped_scanline::buffer const small = scoped_scanline::acquire_buf(100);
    scoped_scanline::release_buf(small);

    scoped_scanline::buffer const again = scoped_scanline::acquire_buf(300);
    EXPECT_EQ(again, small);
    scoped_scanline::release_buf(again);

    // 2000 does not fit in the pooled 512, which is dropped from the pool; small must not be used
    // from here on.
    scoped_scanline::buffer const larger = scoped_scanline::acquire_buf(2000);
    EXPECT_EQ(larger.first, 2048u);
    EXPECT_TRUE(scoped_scanline::_pool.empty());
    scoped_scanline::release_buf(larger);

    // A large request leaves the pooled buffer where it is.
    scoped_scanline::buffer const huge = scoped_scanline::acquire_buf(8192);
    EXPECT_EQ(scoped_scanline::_pool.size(), 1u);
    scoped_scanline::release_buf(huge);
    EXPECT_EQ(scoped_scanline::_pool.size(), 1u);
    EXPECT_EQ(scoped_scanline::_pool.back(), larger);
}

TEST_F(ScanlinePool, ScopedBuffersComeBackInReverseOrderEvenThroughAnException)
{
    unsigned char* first = nullptr;
    unsigned char* second = nullptr;
    try {
        // Locals are destroyed in reverse order, before the handler runs, so b's buffer is pooled
        // ahead of a's.
        scoped_scanline const a(4096), b(512);
        first = a.data();
        second = b.data();
        EXPECT_EQ(a.capacity(), 4096u);
        throw std::runtime_error("out of the blit");
    } catch (std::runtime_error const&) {
    }
    ASSERT_EQ(scoped_scanline::_pool.size(), 2u);
    EXPECT_EQ(scoped_scanline::_pool[0].second, second);
    EXPECT_EQ(scoped_scanline::_pool[1].second, first);
}
