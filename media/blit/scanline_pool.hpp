// The pool of row buffers that the blitters borrow for the length of one call.
#pragma once

#include <deque>
#include <utility>

// The static operations hand buffers out and take them back; an object of the class borrows one buffer
// for its lifetime, so that the buffer goes back on every way out of a blit, an exception included.
class scoped_scanline {
public:
    // A buffer's capacity in bytes and its array (from new[]).
    using buffer = std::pair<unsigned long, unsigned char*>;

    // A buffer of at least the given number of bytes: the size rounded up to a multiple of 512; up to
    // 4096 bytes the last pooled buffer serves when it is large enough (a smaller one is replaced).
    static buffer acquire_buf(unsigned long bytes);
    // Pools a buffer of up to 4096 bytes and deletes a larger one.
    static void release_buf(buffer b);

    // The free buffers, used as a stack at its back end. It holds at most one buffer per buffer held at
    // the same time, none larger than 4096 bytes: one row of a 1024-pixel-wide surface.
    static std::deque<buffer> _pool;

    explicit scoped_scanline(unsigned long bytes) : buf_(acquire_buf(bytes)) {}
    ~scoped_scanline() { release_buf(buf_); }
    scoped_scanline(scoped_scanline const&) = delete;
    scoped_scanline& operator=(scoped_scanline const&) = delete;

    unsigned char* data() const { return buf_.second; }
    unsigned long capacity() const { return buf_.first; }

private:
    buffer buf_;
};
