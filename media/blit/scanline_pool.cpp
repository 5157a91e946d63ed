// The pool of row buffers that the blitters borrow for the length of one call.
#include "media/blit/scanline_pool.hpp"

namespace {

constexpr unsigned long granule = 512;
constexpr unsigned long largest_pooled = 4096;

}  // namespace

std::deque<scoped_scanline::buffer> scoped_scanline::_pool;

namespace {

// Defined after the pool, so destroyed before it: frees the pooled buffers at exit, which keeps leak
// checkers quiet.
struct PoolDrain {
    ~PoolDrain()
    {
        for (auto& b : scoped_scanline::_pool) delete[] b.second;
        scoped_scanline::_pool.clear();
    }
} const drain_at_exit;

}  // namespace

scoped_scanline::buffer scoped_scanline::acquire_buf(unsigned long bytes)
{
    unsigned long const size = (bytes + granule - 1) / granule * granule;
    if (size <= largest_pooled && !_pool.empty()) {
        buffer b = _pool.back();
        _pool.pop_back();
        if (b.first >= size) return b;
        delete[] b.second;
    }
    return buffer(size, new unsigned char[size]);
}

void scoped_scanline::release_buf(buffer b)
{
    if (!b.second) return;
    if (b.first <= largest_pooled)
        _pool.push_back(b);
    else
        delete[] b.second;
}
