// Sound effects decoded for the mixer, but only those whose WAV header SDL 1.2 can take without harm.
#include "media/audio/effect_decoder.hpp"

#include <cstdint>
#include <cstring>

namespace {

// The little-endian number of `n` bytes at `at`.
std::uint32_t le(unsigned char const* at, int n)
{
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | at[i];
    return v;
}

// Reads exactly n bytes, or fails.
bool read_exactly(SDL_RWops* rw, unsigned char* out, int n) { return SDL_RWread(rw, out, 1, n) == n; }

std::string fault_from(SDL_RWops* rw, long size)
{
    unsigned char riff[12];
    if (size < 12 || !read_exactly(rw, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return "it is not a WAV file";
    }
    long left = size - 12;
    // The format chunk comes first: it is the one SDL reads, and it must be whole.
    unsigned char fmt[8 + 16];
    if (left < 8 + 16 || !read_exactly(rw, fmt, 8 + 16) || std::memcmp(fmt, "fmt ", 4) != 0) {
        return "it does not begin with a format chunk";
    }
    std::uint32_t const fmt_length = le(fmt + 4, 4);
    if (fmt_length < 16 || fmt_length > std::uint64_t(left - 8)) return "its format chunk is not whole";
    unsigned const tag = le(fmt + 8, 2), channels = le(fmt + 10, 2), bits = le(fmt + 22, 2);
    std::uint32_t const rate = le(fmt + 12, 4);
    if (tag != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) {
        return "it is not 8- or 16-bit PCM of one or two channels";
    }
    if (rate < lowest_effect_rate || rate > highest_effect_rate) {
        return "its rate of " + std::to_string(rate) + " Hz is outside " + std::to_string(lowest_effect_rate) + "-" +
               std::to_string(highest_effect_rate) + " Hz";
    }
    left -= 8 + long(fmt_length);
    if (SDL_RWseek(rw, int(fmt_length) - 16, RW_SEEK_CUR) < 0) return "it cannot be read";
    // SDL reads chunk after chunk, each as long as its header says, until the data.
    for (;;) {
        unsigned char chunk[8];
        if (left < 8 || !read_exactly(rw, chunk, 8)) return "it holds no data chunk";
        std::uint32_t const length = le(chunk + 4, 4);
        if (length > std::uint64_t(left - 8)) return "a chunk runs past its end";
        if (std::memcmp(chunk, "data", 4) == 0) return "";
        left -= 8 + long(length);
        if (SDL_RWseek(rw, int(length), RW_SEEK_CUR) < 0) return "it cannot be read";
    }
}

}  // namespace

std::string wav_header_fault(SDL_RWops* rw)
{
    int const start = SDL_RWtell(rw);
    int const end = start < 0 ? -1 : SDL_RWseek(rw, 0, RW_SEEK_END);
    if (end < start || SDL_RWseek(rw, start, RW_SEEK_SET) != start) return "it cannot be read";
    std::string const fault = fault_from(rw, long(end) - start);
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return fault;
}

Mix_Chunk* decode_effect(SDL_RWops* rw, std::string& why)
{
    why = wav_header_fault(rw);
    if (!why.empty()) {
        SDL_RWclose(rw);
        return nullptr;
    }
    // The mixer closes the stream.
    Mix_Chunk* const chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) why = Mix_GetError();
    return chunk;
}
