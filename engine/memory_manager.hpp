// Small-block allocator: one free list per 8-byte size class, blocks recycled and never returned.
#pragma once

#include <cstddef>

namespace Kt {

// A free block: while on its list, its first bytes link to the next free block of its class.
struct _mbuf {
    _mbuf* next;
};

class MemoryManager {
public:
    MemoryManager() = delete;

    // A block of at least n bytes (its class size, 8 x ((n - 1) / 8 + 1)); the most recently
    // released block of that class when there is one.
    static void* alloc_bytes(unsigned long n);
    // Takes back a block from alloc_bytes; n is the size asked for, or any size of its class.
    // A null block or n = 0 is ignored.
    static void delete_bytes(void* p, unsigned long n);

    // How many size classes the table holds so far (it grows only as blocks are released).
    static std::size_t class_count();
};

}  // namespace Kt
