// The vector helpers of the packed loops in plain vector arithmetic, for processors without x86's vector
// instructions; on x86-64 the loops take those instructions, and the tests hold these to them.
#pragma once

#include <cstdint>
#include <cstring>

namespace blit_detail {

// Vectors of Bytes bytes. (Their types are named here rather than passed as template arguments, which
// GCC would strip of their vector size.)
template <int Bytes>
struct PlainVectors {
    typedef std::uint16_t lanes __attribute__((vector_size(Bytes)));
    typedef std::uint8_t bytes __attribute__((vector_size(Bytes)));

    // (a x b) >> 16 in every 16-bit lane. (A template, so that the vector type is known when the lanes
    // are indexed.)
    template <class V>
    static V mul_hi(V a, V b)
    {
        V r;
        for (unsigned i = 0; i < Bytes / 2; ++i) r[i] = std::uint16_t((std::uint32_t(a[i]) * b[i]) >> 16);
        return r;
    }

    // min(255, a + b) in every byte.
    static bytes add_saturated(bytes a, bytes b)
    {
        bytes const sum = a + b;
        return sum < a ? bytes{} + 0xFF : sum;
    }

    // One bit for each byte of v, byte i as bit i: its top bit.
    static unsigned byte_bits(bytes v)
    {
        std::uint8_t each[Bytes];
        std::memcpy(each, &v, sizeof v);
        unsigned bits = 0;
        for (unsigned i = 0; i < Bytes; ++i) bits |= unsigned(each[i] >> 7) << i;
        return bits;
    }
};

}  // namespace blit_detail
