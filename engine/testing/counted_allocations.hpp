// Test helper for a binary of its own: global allocation functions that count every call, so that a
// test can show a stretch of work taking nothing from the heap. Included by one source file of the binary.
#pragma once

#include <cstdlib>
#include <new>

namespace counted {

inline long allocations = 0;

inline void* allocate(std::size_t n)
{
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    std::abort();
}

}  // namespace counted

void* operator new(std::size_t n) { return counted::allocate(n); }
void* operator new[](std::size_t n) { return counted::allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
