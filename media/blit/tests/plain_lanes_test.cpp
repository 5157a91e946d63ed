// The plain vector helpers, which processors without x86's vector instructions run in the packed loops,
// against those instructions on 16-byte vectors, the width such processors use.
#include "media/blit/plain_lanes.hpp"
#include "media/blit/tests/test_surfaces.hpp"

#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstring>

namespace {

using Plain = blit_detail::PlainVectors<16>;
using lanes = Plain::lanes;
using bytes = Plain::bytes;

// Mostly the values at the ends of a byte's range and around its middle, where the rules are decided.
bytes some_bytes(blit_test::Noise& noise)
{
    static constexpr std::uint8_t edges[] = {0, 1, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
    std::uint8_t b[16];
    for (std::uint8_t& v : b) {
        unsigned const pick = noise.next();
        v = pick < 128 ? edges[pick % 7] : std::uint8_t(noise.next());
    }
    bytes out;
    std::memcpy(&out, b, sizeof out);
    return out;
}

}  // namespace

TEST(PlainLanes, GiveWhatTheVectorInstructionsGive)
{
    blit_test::Noise noise(29);
    for (int round = 0; round < 2000; ++round) {
        bytes const a = some_bytes(noise), b = some_bytes(noise);
        lanes const product = Plain::mul_hi(lanes(a), lanes(b));
        bytes const sum = Plain::add_saturated(a, b);
        __m128i const product_sse = _mm_mulhi_epu16(__m128i(a), __m128i(b));
        __m128i const sum_sse = _mm_adds_epu8(__m128i(a), __m128i(b));
        ASSERT_EQ(std::memcmp(&product, &product_sse, 16), 0) << "round " << round;
        ASSERT_EQ(std::memcmp(&sum, &sum_sse, 16), 0) << "round " << round;
        ASSERT_EQ(Plain::byte_bits(a), unsigned(_mm_movemask_epi8(__m128i(a)))) << "round " << round;
    }
}

#endif
