// Tests of the WAV header check that stands before the mixer's decoder, and of decoding through it.
#include "media/audio/effect_decoder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Low byte first, the inverse of the decoder's own reader: le(22050, 4) gives the bytes 22 56 00
// 00 in hex. With at most 4 bytes the shift stays at 24 or less, within the 32-bit value.
std::string le(std::uint32_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i) s += char(v >> (8 * i));
    return s;
}

// The claimed length is written as given, whatever the body holds, so a case can build a header
// that promises more bytes than follow.
std::string chunk(std::string const& id, std::string const& body, std::uint32_t claimed)
{
    return id + le(claimed, 4) + body;
}
std::string chunk(std::string const& id, std::string const& body) { return chunk(id, body, std::uint32_t(body.size())); }

// The defaults alone pass the check. Brace lists follow this order, with bits before rate, while
// the file's bytes hold the rate before the bits.
struct Format {
    unsigned tag = 1, channels = 1, bits = 16;
    std::uint32_t rate = 22050;
};

// Always 16 bytes, the shortest format chunk the check accepts. Stereo at 16 bits gives an align
// of 4 bytes a frame; the check reads neither that nor the byte rate derived from it.
std::string fmt_body(Format f)
{
    unsigned const align = f.channels * f.bits / 8;
    return le(f.tag, 2) + le(f.channels, 2) + le(f.rate, 4) + le(f.rate * align, 4) + le(align, 2) + le(f.bits, 2);
}

// A RIFF file of the given chunks; by default a short mono tone's header and samples.
std::string wav(std::string const& chunks) { return "RIFF" + le(std::uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks; }
// 64 bytes are 64 frames of 8-bit mono but only 16 frames of 16-bit stereo.
std::string samples() { return std::string(64, '\x10'); }
std::string wav_of(Format f) { return wav(chunk("fmt ", fmt_body(f)) + chunk("data", samples())); }

// The stream reads the caller's bytes in place, so they must outlive it; the position is checked
// before the close, while the stream still exists.
std::string fault_of(std::string const& bytes)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    std::string const fault = wav_header_fault(rw);
    EXPECT_EQ(SDL_RWtell(rw), 0) << "the stream was not left where it was";
    SDL_RWclose(rw);
    return fault;
}

}  // namespace

// The check only reads, seeks and tells on a memory stream, so no audio device is opened here.
TEST(WavHeaderCheck, PassesPlainPcmAndRefusesWhatSdlCannotTakeSafely)
{
    // Each change starts from a format that passes, so a refusal can only come from the fields the
    // case touched.
    auto with = [](std::function<void(Format&)> change) {
        Format f;
        change(f);
        return wav_of(f);
    };
    // 24 bytes: the 8-byte chunk header and the 16-byte body.
    std::string const fmt = chunk("fmt ", fmt_body(Format{}));
    struct Case {
        char const* what;
        std::string bytes;
        bool passes;
    };
    // Cuts are counted from the file's start: 30 bytes leave 18 after the 12-byte RIFF header,
    // short of the 24 a format chunk needs, and 12 + 24 + 4 leaves half a chunk header.
    Case const cases[] = {
        {"mono 16-bit", wav_of(Format{}), true},
        {"stereo 8-bit at the lowest rate", with([](Format& f) { f.channels = 2, f.bits = 8, f.rate = 8000; }), true},
        {"at the highest rate", with([](Format& f) { f.rate = 192000; }), true},
        {"a longer format chunk and a chunk before the data",
         wav(chunk("fmt ", fmt_body(Format{}) + std::string(2, '\0')) + chunk("LIST", "info") + chunk("data", samples())), true},
        {"no samples", wav(fmt + chunk("data", "")), true},
        // The high byte of 22050 Hz damaged: about 1.6 GHz.
        {"a rate of 1.6 GHz", with([](Format& f) { f.rate = 0x60005622; }), false},
        {"a rate of 0", with([](Format& f) { f.rate = 0; }), false},
        {"just below the lowest rate", with([](Format& f) { f.rate = 7999; }), false},
        {"just above the highest rate", with([](Format& f) { f.rate = 192001; }), false},
        {"ADPCM", with([](Format& f) { f.tag = 2; }), false},
        {"no channels", with([](Format& f) { f.channels = 0; }), false},
        {"six channels", with([](Format& f) { f.channels = 6; }), false},
        {"24 bits", with([](Format& f) { f.bits = 24; }), false},
        {"4 bits", with([](Format& f) { f.bits = 4; }), false},
        {"empty", "", false},
        {"not RIFF", "RIFX" + wav_of(Format{}).substr(4), false},
        {"not WAVE", wav_of(Format{}).replace(8, 4, "AVI "), false},
        {"cut inside the format chunk", wav_of(Format{}).substr(0, 30), false},
        {"a format chunk of 14 bytes", wav(chunk("fmt ", fmt_body(Format{}).substr(0, 14)) + chunk("data", samples())),
         false},
        {"a format chunk longer than the file", wav(chunk("fmt ", fmt_body(Format{}), 0xFFFFFFF0) + chunk("data", "")),
         false},
        {"a chunk before the format", wav(chunk("LIST", "info") + fmt + chunk("data", samples())), false},
        {"a chunk before the data longer than the file", wav(fmt + chunk("LIST", "info", 0x7FFFFFF0) + chunk("data", "")),
         false},
        {"data longer than the file", wav(fmt + chunk("data", samples(), 0xFFFFFF00)), false},
        {"no data chunk", wav(fmt + chunk("LIST", "info")), false},
        {"cut inside a chunk header", wav(fmt).substr(0, 12 + 24 + 4), false},
    };
    for (Case const& c : cases) {
        std::string const fault = fault_of(c.bytes);
        EXPECT_EQ(fault.empty(), c.passes) << c.what << ": " << fault;
    }
    // The loop compares only pass or refuse; this pins the wording, and that the rate is printed
    // unsigned and whole: 0x60000000 + 22050 = 1610634786.
    EXPECT_EQ(fault_of(with([](Format& f) { f.rate = 0x60005622; })), "its rate of 1610634786 Hz is outside 8000-192000 Hz");
}

TEST(EffectDecoder, DecodesWhatPassesAndNeverHandsTheMixerWhatDoesNot)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    struct Case {
        Format format;
        bool decodes;
    };
    // Rates at both ends, and the damaged one that made SDL call past its table of conversions.
    Case const cases[] = {{Format{1, 1, 8, 8000}, true},   {Format{1, 2, 16, 192000}, true}, {Format{}, true},
                          {Format{1, 1, 16, 0x60005622}, false}, {Format{1, 1, 16, 40}, false}};
    for (Case const& c : cases) {
        // Named rather than passed as a temporary, because the stream reads this memory until
        // decode_effect closes it.
        std::string const bytes = wav_of(c.format);
        // Starts non-empty, so a successful decode must clear it to pass.
        std::string why = "unchanged";
        Mix_Chunk* const decoded = decode_effect(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), why);
        EXPECT_EQ(decoded != nullptr, c.decodes) << c.format.rate << " Hz: " << why;
        EXPECT_EQ(why.empty(), c.decodes) << c.format.rate << " Hz";
        // Freed while the mixer is still open, before the close below.
        if (decoded) Mix_FreeChunk(decoded);
    }
    Mix_CloseAudio();
    // Without the mixer nothing decodes, and the reason is SDL's.
    std::string const bytes = wav_of(Format{});
    // This format passes the header check, so the null result and the reason come from the mixer's
    // load; starting empty shows that the reason was filled in.
    std::string why;
    EXPECT_EQ(decode_effect(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), why), nullptr);
    EXPECT_FALSE(why.empty());
    SDL_Quit();
}
