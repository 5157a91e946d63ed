// The screen tests' resource pack: the program's four music tracks as short silent WAVs, in a pack
// whose index this file provides in place of the program's.
#include "game/tests/screen_test_support.hpp"

#include "media/assets/qdata.hpp"
#include "media/audio/music_ctl.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

char const* const track_names[] = {"a/menu.ogg", "a/game-0.ogg", "a/game-1.ogg", "a/game-2.ogg"};

// Little-endian: the cast to char keeps the low byte of each shifted value, so le(22050, 4), which
// is 0x5622, gives the bytes 22 56 00 00.
std::string le(unsigned v, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char(v >> (8 * i));
    return out;
}

// A tenth of a second of mono 16-bit silence.
std::string silent_wav()
{
    std::string const samples(2 * 2205, '\0');
    // The RIFF size counts what follows its own field: 36 header bytes plus 4410 sample bytes is
    // 4446, so the whole WAV takes 4454 bytes. 44100 is the byte rate, 22050 samples of two bytes.
    return "RIFF" + le(36 + unsigned(samples.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(unsigned(samples.size()), 4) + samples;
}

// Stops at the first SDL or mixer call that fails and returns its error text; an empty string
// means success.
std::string open_music_once()
{
    std::string const wav = silent_wav();
    std::filesystem::create_directories("data");
    std::ofstream pack("data/q.dat", std::ios::binary);
    // WAV i starts at file byte 16 + i * size, while qdata_build_index stores i * size, so its
    // offsets leave this prefix out.
    pack << std::string(16, '\0');
    for (int i = 0; i < 4; ++i) pack << wav;
    pack.close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) return Mix_GetError();
    return "";
}

// Started last in the queue: its start tells that every job before it has ended.
class EndProbe : public MusicCtl::MusJob {
public:
    explicit EndProbe(bool& started) : started_(started) {}
    void operator()() override { started_ = true; }
    bool alive() const override { return true; }
    void tick(unsigned, unsigned) override {}

private:
    // Refers to a local of queue_runs, which clears the queue before that local ends.
    bool& started_;
};

}  // namespace

// The caller gets a raw pointer from new. Offsets step by the WAV size, 0, 4454, 8908 and 13362,
// and must match what open_music_once writes.
QDataIndex* qdata_build_index()
{
    auto* index = new QDataIndex;
    unsigned const size = unsigned(silent_wav().size());
    for (unsigned i = 0; i < 4; ++i) (*index)[track_names[i]] = {i * size, size};
    return index;
}

// The tracks are taken as they are.
QDataDigests* qdata_build_digests() { return nullptr; }

namespace screen_test {

void open_music()
{
    // The static runs the setup once per process, yet a failure is reported to every test that
    // calls this.
    static std::string const failure = open_music_once();
    ASSERT_EQ(failure, "") << "cannot open the mixer";
}

::testing::AssertionResult queue_runs(std::vector<unsigned> const& lengths)
{
    // Each job is ticked to one millisecond before its end, then over it: a length of 5000 gives
    // ticks of 4999 and 1. Lengths must be above zero, or the subtraction wraps around.
    MusicCtl* const ctl = MusicCtl::ctl();
    bool ran_out = false;
    ctl->q_push(new EndProbe(ran_out));
    ::testing::AssertionResult result = ran_out && !lengths.empty() ? ::testing::AssertionFailure() << "the queue was empty"
                                                : ::testing::AssertionSuccess();
    for (std::size_t i = 0; i < lengths.size() && result; ++i) {
        ctl->tick(0, lengths[i] - 1);
        if (ran_out) {
            result = ::testing::AssertionFailure() << "job " << i << " of " << lengths.size() << " ended early";
            break;
        }
        ctl->tick(0, 1);
        if (ran_out && i + 1 < lengths.size())
            result = ::testing::AssertionFailure() << "the queue ran out after job " << i << " of " << lengths.size();
    }
    if (result && !ran_out) result = ::testing::AssertionFailure() << "jobs are left after " << lengths.size();
    // Empties the queue even after a mismatch, so a later check in the same test sees only jobs
    // queued since.
    ctl->clear();
    return result;
}

}  // namespace screen_test
