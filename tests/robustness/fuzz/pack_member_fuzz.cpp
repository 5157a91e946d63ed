// Fuzz target: data/q.dat, its members looked up by name and decoded as the game decodes them: an
// image through the loader's surface, at both display sizes, and a sound effect through its header
// check and the mixer.
#include "tests/robustness/fuzz/fuzz_target.hpp"
#include "engine/messages.hpp"
#include "media/assets/qdata.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/assets/surf.hpp"
#include "media/audio/effect_decoder.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

char const image_name[] = ".i/fuzz/image.png";
char const sound_name[] = ".a/fuzz/sound.wav";
constexpr std::size_t header_size = 16;

// The program never reads the pack's 16-byte header: here it says where the two members lie, as
// the index compiled into the program would, so that the fuzzer moves them as it changes the bytes.
// u32 image offset, u32 image length, u32 sound offset, u32 sound length, all from the header's end.
QDataIndex& fuzz_index()
{
    static QDataIndex map;
    return map;
}

}  // namespace

QDataIndex* qdata_build_index() { return &fuzz_index(); }
// No digests: the damaged members go on to the decoders, which is what this target is for.
QDataDigests* qdata_build_digests() { return nullptr; }

namespace velmora_fuzz {

namespace {

// How a failure the game cannot go on from ends here: back in check_input, not out of the process.
struct Ended {};
[[noreturn]] void end_here() { throw Ended{}; }

// SDL as the game has it, set up once for the whole run.
std::string start_sdl()
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (!SDL_SetVideoMode(1024, 768, 32, SDL_SWSURFACE)) return SDL_GetError();
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) return Mix_GetError();
    return "";
}

// What the standard error stream received while this lived; the messages of a failed load go there.
class Said {
public:
    Said() : old_(stderr), out_(::open_memstream(&text_, &size_)) { stderr = out_ ? out_ : old_; }
    ~Said()
    {
        stderr = old_;
        if (out_) std::fclose(out_);
        std::free(text_);
    }
    Said(Said const&) = delete;
    Said& operator=(Said const&) = delete;
    std::string text()
    {
        if (!out_) return "";
        std::fflush(out_);
        return std::string(text_, size_);
    }

private:
    FILE* old_;
    char* text_ = nullptr;
    std::size_t size_ = 0;
    FILE* out_;
};

// The member's bytes when the pack holds it whole, else nothing.
bool member_of(std::string const& pack, std::string const& name, std::string& out)
{
    auto const [offset, length] = fuzz_index()[name.substr(1)];
    if (header_size + std::uint64_t(offset) + length > pack.size()) return false;
    out = pack.substr(header_size + offset, length);
    return true;
}

// The lookup gives a stream over exactly the member's bytes when the pack holds it whole, and
// nothing otherwise.
std::string check_lookup(std::string const& pack, std::string const& name)
{
    std::string want;
    bool const held = member_of(pack, name, want);
    SDL_RWops* rw = qdata_find(name);
    if (!rw) return held ? name + ": not found, though the pack holds it\n" : "";
    std::string got;
    char buf[4096];
    for (int n; (n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0;) got.append(buf, std::size_t(n));
    SDL_RWclose(rw);
    if (!held) return name + ": a stream of " + std::to_string(got.size()) + " bytes the pack does not hold\n";
    return got == want ? "" : name + ": a stream of other bytes than the member's\n";
}

// Loaded at the display size the screen mapping has now: either whole and of a sound size, or
// ended with a message naming it.
std::string check_image(int screen_w)
{
    ScreenHacks::set_screen_view(Kt::Vec2<int>(screen_w, screen_w * 3 / 4));
    Surf image(image_name, nullptr);
    Said said;
    bool ended = false;
    // Taken by every end: set again for each load.
    Kt::set_failure_shutdown(end_here);
    try {
        image.load();
    } catch (Ended const&) {
        ended = true;
    }
    std::string const text = said.text();
    std::ostringstream problems;
    if (ended) {
        bool const named = text.find(std::string(Kt::program_name) + ": cannot decode the image \"" + image_name) !=
                               std::string::npos ||
                           text.find(std::string(Kt::program_name) + ": cannot read the image \"" + image_name) !=
                               std::string::npos;
        if (!named || Surf::ok(&image)) problems << "the end of a failed load said: " << text << "\n";
        return problems.str();
    }
    // Images that cannot be converted or rescaled stay not loaded: the game runs on without them.
    if (!Surf::ok(&image)) return "";
    double const f = double(screen_w) / 1024.0;
    Kt::Vec2<int> const world = image.world_wh(), screen = image.screen_wh();
    bool const sized = world.x > 0 && world.y > 0 && std::fabs(screen.x - world.x * f) <= 1.0 &&
                       std::fabs(screen.y - world.y * f) <= 1.0;
    if (!sized) {
        problems << "an image of " << world.x << "x" << world.y << " is " << screen.x << "x" << screen.y
                 << " pixels at " << screen_w << " wide\n";
    }
    return problems.str();
}

// Decoded as the game decodes an effect: its header checked, then converted to the mixer's format,
// or nothing.
std::string check_sound()
{
    SDL_RWops* rw = qdata_find(sound_name);
    if (!rw) return "";
    Said said;
    std::string why;
    Mix_Chunk* const chunk = decode_effect(rw, why);
    if (!chunk) return "";
    // Whole frames of two 16-bit channels.
    std::string const problems =
        chunk->alen % 4 == 0 ? "" : "a sound of " + std::to_string(chunk->alen) + " bytes: no whole frames\n";
    Mix_FreeChunk(chunk);
    return problems;
}

}  // namespace

std::string check_input(std::string const& bytes, std::filesystem::path const& folder)
{
    static std::string const no_sdl = start_sdl();
    if (!no_sdl.empty()) return "cannot start SDL: " + no_sdl + "\n";
    InFolder in(folder);
    std::error_code ec;
    std::filesystem::create_directories("data", ec);
    write_file("data/q.dat", bytes);
    // The pack stays open between lookups; it is another file now.
    qdata_close();
    fuzz_index()["i/fuzz/image.png"] = {be32_at(bytes, 0), be32_at(bytes, 4)};
    fuzz_index()["a/fuzz/sound.wav"] = {be32_at(bytes, 8), be32_at(bytes, 12)};

    std::string problems = check_lookup(bytes, image_name) + check_lookup(bytes, sound_name);
    problems += check_image(1024) + check_image(800);
    problems += check_sound();
    ScreenHacks::set_screen_view(Kt::Vec2<int>(1024, 768));
    return problems;
}

std::vector<std::string> seeds(std::filesystem::path const&)
{
    // Packs of one of the game's own images and one of its effects, and of a member cut short.
    auto asset = [](char const* name) { return file_bytes(std::filesystem::path(VELMORA_FUZZ_ASSETS) / name); };
    auto pack = [](std::string const& image, std::string const& sound, std::uint32_t cut = 0) {
        auto u32 = [](std::uint32_t v) {
            return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        };
        std::string const header = u32(0) + u32(std::uint32_t(image.size())) + u32(std::uint32_t(image.size())) +
                                   u32(std::uint32_t(sound.size()));
        std::string const whole = header + image + sound;
        return whole.substr(0, whole.size() - cut);
    };
    std::string const png = asset("i/game/particles/p9.png"), jpg = asset("i/game/bg/bg19.jpg");
    std::string const wav = asset("a/button_over.wav");
    return {pack(png, wav), pack(jpg, wav), pack(png, wav, std::uint32_t(wav.size() / 2))};
}

}  // namespace velmora_fuzz
