// The small-block allocator's size classes, recycling order and table growth.
#include "engine/memory_manager.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Kt::MemoryManager;

// Tells classes apart by address: the block released last in a class is the next one handed out
// there, so an equal pointer means the same class.
TEST(MemoryManager, SizeClassesShareBlocks)
{
    struct Case {
        unsigned long released;
        unsigned long requested;
        bool same;
    };
    // 1-8 bytes are class 0, 9-16 class 1, 17-24 class 2, 25-32 class 3.
    for (Case c : {Case{20, 24, true}, {17, 20, true}, {8, 1, true}, {16, 17, false}, {24, 25, false}}) {
        void* p = MemoryManager::alloc_bytes(c.released);
        // The caller supplies the size again at release, and the class follows from it.
        MemoryManager::delete_bytes(p, c.released);
        void* q = MemoryManager::alloc_bytes(c.requested);
        EXPECT_EQ(p == q, c.same) << c.released << " then " << c.requested;
        MemoryManager::delete_bytes(q, c.requested);
    }
}

TEST(MemoryManager, ReleasedBlocksComeBackInReverseOrder)
{
    void* a = MemoryManager::alloc_bytes(48);
    void* b = MemoryManager::alloc_bytes(48);
    ASSERT_NE(a, b);
    MemoryManager::delete_bytes(a, 48);
    // 41 to 48 bytes are all class 5, so releasing with 45 and asking for 41 use the same list as
    // 48.
    MemoryManager::delete_bytes(b, 45);
    EXPECT_EQ(MemoryManager::alloc_bytes(41), b);
    EXPECT_EQ(MemoryManager::alloc_bytes(48), a);
    void* fresh = MemoryManager::alloc_bytes(48);  // the list is empty again
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    for (void* p : {a, b, fresh}) MemoryManager::delete_bytes(p, 48);
}

TEST(MemoryManager, BlocksAreAlignedAndHoldTheirClassSize)
{
    for (unsigned long n : {1ul, 7ul, 9ul, 33ul, 100ul}) {
        auto* p = static_cast<unsigned char*>(MemoryManager::alloc_bytes(n));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << n;
        // Rounds n up to a multiple of 8: 9 gives 16, 33 gives 40 and 100 gives 104.
        for (unsigned long i = 0; i < (n + 7) / 8 * 8; ++i) p[i] = 0xA5;  // the whole class size is ours
        MemoryManager::delete_bytes(p, n);
    }
}

TEST(MemoryManager, TableGrowsOnlyOnRelease)
{
    int local = 0;
    std::size_t before = MemoryManager::class_count();
    // The table is shared by the whole process, so earlier tests may have grown it; class 40 must
    // still lie outside it here.
    ASSERT_LT(before, 41u);
    // A null pointer or a size of 0 must be ignored: the first would otherwise grow the table, the
    // second would put a stack address on a free list.
    MemoryManager::delete_bytes(nullptr, 321);
    MemoryManager::delete_bytes(&local, 0);
    EXPECT_EQ(MemoryManager::class_count(), before);

    void* p = MemoryManager::alloc_bytes(321);  // class 40
    MemoryManager::delete_bytes(p, 321);
    EXPECT_EQ(MemoryManager::class_count(), 41u);
    // 328 is 41 * 8, the largest size in class 40, so it gets the released block back.
    EXPECT_EQ(MemoryManager::alloc_bytes(328), p);
    MemoryManager::delete_bytes(p, 328);

    void* big = MemoryManager::alloc_bytes(400);  // class 49, beyond the table: from the system
    ASSERT_NE(big, nullptr);
    // Allocating leaves the table alone; the release below grows it to 50 entries, for classes 0
    // to 49.
    EXPECT_EQ(MemoryManager::class_count(), 41u);
    MemoryManager::delete_bytes(big, 400);
    EXPECT_EQ(MemoryManager::class_count(), 50u);
}

}  // namespace
