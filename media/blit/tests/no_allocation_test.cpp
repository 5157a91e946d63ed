// Once the row-buffer pool holds its buffers, blits onto a 1024-pixel-wide display allocate nothing.
#include "media/blit/blend_blit.hpp"
#include "media/blit/scaled_blit.hpp"
#include "media/blit/tests/test_surfaces.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made by static constructors before main add to a valid
// count. The absolute value means nothing; the test compares two readings.
long allocations = 0;

}  // namespace

// Every allocation of this binary goes through here and is counted.
void* operator new(std::size_t n)
{
    ++allocations;
    // malloc may answer a request for 0 bytes with null, while operator new must return a distinct
    // pointer. Asking for at least 1 byte leaves null to mean failure alone.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t n)
{
    // Forwarding to the scalar form counts an array allocation once.
    return operator new(n);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

// Since C++14 the compiler may call the sized forms, so they are replaced too: memory from malloc
// has to go back through free.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

using namespace blit_test;

TEST(NoAllocation, BlitsOntoTheDisplayOnceThePoolIsFilled)
{
    Surface display = make(Fmt::XRGB, 1024, 768);
    Surface wide = make(Fmt::ARGB, 1024, 64), sprite = make(Fmt::RGBA, 40, 30), keyed = make(Fmt::RGB24, 64, 64);
    fill(display.get(), 10, 20, 30, 0);
    fill(wide.get(), 200, 100, 50, 128);
    fill(sprite.get(), 20, 40, 60, 200);
    fill(keyed.get(), 90, 80, 70, 0);
    // The stretched rectangle starts at x -30, so 270 of its 300 columns land on the display and
    // the clipped path runs as well.
    SDL_Rect const at{100, 200, 0, 0}, stretched{-30, 50, 300, 90}, box{0, 0, 1024, 768};

    // A frame's worth of the blits the compositor issues, through both row paths.
    auto const frame = [&] {
        _xSDL_blit_ai(wide.get(), nullptr, display.get(), &at, 128);
        _xSDL_blit_ai(sprite.get(), nullptr, display.get(), &at, 77);
        _xSDL_blit_additive_blend_ai(sprite.get(), nullptr, display.get(), &at, 255);
        _xSDL_blit_multiply_blend_ai(keyed.get(), nullptr, display.get(), &at, 128);
        _xSDL_blit_scale_ai(sprite.get(), nullptr, display.get(), &stretched, 200);
        _xSDL_blit_scale_additive_blend_ai(wide.get(), nullptr, display.get(), &box, 255);
        _xSDL_blit_scale_additive_blend_im_ai(sprite.get(), nullptr, display.get(), &stretched, 0xFFFFFFFF, 99);
        _xSDL_fillrect_alpha(display.get(), &box, 0x00000080);
        _xSDL_fillrect_alpha(keyed.get(), nullptr, 0x40404080);
        _xSDL_fillrect_additive_blend(display.get(), &box, 0x10101010);
    };
    frame();
    frame();
    // Read only after two warm-up frames, so buffers the pool takes on first use are not held
    // against the third.
    long const before = allocations;
    frame();
    EXPECT_EQ(allocations, before);
}
