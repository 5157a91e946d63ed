// A small random generator whose sequence is the same on every platform and library.
#pragma once

#include <cstdint>
#include <utility>

namespace puzzlegen {

// xoshiro256**, seeded through splitmix64. The standard distributions are not used: their
// results differ between standard libraries, and the puzzle files must not.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
    {
        for (auto& s : s_) s = splitmix(seed);
    }

    std::uint64_t next()
    {
        std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // A value from 0 to n - 1 (n at least 1); the bias of the multiply-shift is below 2^-32.
    unsigned below(unsigned n) { return unsigned(((next() >> 32) * n) >> 32); }

    template <typename T>
    void shuffle(T* a, int n)
    {
        for (int i = n - 1; i > 0; --i) std::swap(a[i], a[below(unsigned(i + 1))]);
    }

    // Mixes several numbers into one seed, so that every (level, index) has a stream of its own.
    static std::uint64_t mix(std::uint64_t a, std::uint64_t b)
    {
        std::uint64_t x = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
        return splitmix(x);
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitmix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t s_[4];
};

}  // namespace puzzlegen
