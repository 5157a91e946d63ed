// Fuzz target: "options.dat", read once at start-up before the display opens.
#include "tests/robustness/fuzz/fuzz_target.hpp"
#include "frame/effect_levels.hpp"
#include "frame/options_screen.hpp"
#include "media/audio/music_ctl.hpp"
#include "media/audio/sound.hpp"

#include <cmath>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace velmora_fuzz {

namespace {

constexpr std::uint32_t magic = 0xB17690AEu;
constexpr std::size_t file_size = 17;
// What the file's offsets hold: the full-screen byte, then sound, music and effects x 100.
constexpr std::size_t fullscreen_at = 4;
constexpr std::size_t sound_at = 5, music_at = 9, effects_at = 13;
// A knob stands on whole units of its 279-unit run, so a value is off by at most half a unit;
// the mixer keeps a volume in 128 steps.
constexpr float knob_slack = 0.5f / 279.0f + 1e-6f;
constexpr float mixer_slack = 1.0f / 128.0f;

// The levels the program starts with, before the file is read.
void start_levels()
{
    set_effects_quality_level(1.0f);
    Snd::set_master_volume(1.0f);
    MusicCtl::ctl()->set_master_volume(1.0f);
}

// The program's own form of what was read, put in the file whatever the settings store would write,
// so that reading it back tests that form.
std::string saved(OptionsScreen& o)
{
    std::string const bytes = o.stored_form();
    write_file(o.filename(), bytes);
    return bytes;
}

struct Slider {
    char const* name;
    HSliderSprite const& slider;
    std::size_t at;
};

}  // namespace

std::string check_input(std::string const& bytes, std::filesystem::path const&)
{
    start_levels();
    OptionsScreen o;
    write_file(o.filename(), bytes);
    o.read();

    std::ostringstream problems;
    std::vector<Slider> const sliders = {{"sound", o.sound_slider, sound_at},
                                         {"music", o.music_slider, music_at},
                                         {"effects", o.effects_slider, effects_at}};
    for (Slider const& s : sliders) {
        if (!(s.slider.value() >= 0.0f && s.slider.value() <= 1.0f)) {
            problems << s.name << " slider at " << s.slider.value() << "\n";
        }
    }
    float const quality = effects_quality();
    if (!(quality >= 0.0f && quality <= 1.0f)) problems << "effects quality " << quality << "\n";

    if (be32_at(bytes, 0) != magic) {
        // A foreign or short file counts as none: the built-in defaults, applied.
        bool const defaults = !o.fullscreen && std::fabs(o.sound_slider.value() - 0.8f) <= knob_slack &&
                              std::fabs(o.music_slider.value() - 0.6f) <= knob_slack && quality == 1.0f &&
                              std::fabs(Snd::master_volume() - o.sound_slider.value()) <= mixer_slack &&
                              std::fabs(MusicCtl::ctl()->master_volume() - o.music_slider.value()) <= mixer_slack;
        if (!defaults) problems << "a foreign file did not give the defaults\n";
    } else {
        // Fields past the end read as 0.
        bool const full = fullscreen_at < bytes.size() && bytes[fullscreen_at] != 0;
        if (o.fullscreen != full) problems << "full screen " << o.fullscreen << ", want " << full << "\n";
        for (Slider const& s : sliders) {
            float const want = std::fmin(float(be32_at(bytes, s.at)) / 100.0f, 1.0f);
            if (std::fabs(s.slider.value() - want) > knob_slack) {
                problems << s.name << " slider at " << s.slider.value() << ", want " << want << "\n";
            }
        }
        if (std::fabs(quality - o.effects_slider.value()) > knob_slack) {
            problems << "effects quality " << quality << " away from its knob\n";
        }
        if (std::fabs(Snd::master_volume() - o.sound_slider.value()) > mixer_slack ||
            std::fabs(MusicCtl::ctl()->master_volume() - o.music_slider.value()) > mixer_slack) {
            problems << "volumes applied " << Snd::master_volume() << " and " << MusicCtl::ctl()->master_volume()
                     << "\n";
        }
    }

    // What was read must survive being saved and read again unchanged.
    std::string const once = saved(o);
    if (once.size() != file_size || be32_at(once, 0) != magic) problems << "saved as " << once.size() << " bytes\n";
    OptionsScreen back;
    back.read();
    if (back.fullscreen != o.fullscreen || back.sound_slider.pos() != o.sound_slider.pos() ||
        back.music_slider.pos() != o.music_slider.pos() || back.effects_slider.pos() != o.effects_slider.pos()) {
        problems << "reading the saved file moved the options\n";
    }
    if (saved(back) != once) problems << "saving and reading again changed the file\n";
    return problems.str();
}

std::vector<std::string> seeds(std::filesystem::path const&)
{
    // A first run's file, and a few settings as the screen leaves them.
    std::vector<std::string> files;
    start_levels();
    OptionsScreen o;
    std::error_code ec;
    std::filesystem::remove(o.filename(), ec);
    o.read();
    files.push_back(saved(o));
    struct Setting {
        bool fullscreen;
        float sound, music, effects;
    };
    for (Setting s : {Setting{true, 0.0f, 1.0f, 0.5f}, Setting{false, 1.0f, 0.0f, 0.0f},
                      Setting{true, 0.33f, 0.67f, 0.1f}}) {
        o.fullscreen = s.fullscreen;
        o.sound_slider.set_value(s.sound);
        o.music_slider.set_value(s.music);
        o.set_effects_quality(s.effects);
        files.push_back(saved(o));
    }
    return files;
}

}  // namespace velmora_fuzz
