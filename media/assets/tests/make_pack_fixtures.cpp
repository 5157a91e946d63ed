// Writes the members of the test pack: a WAV effect, a damaged sound, opaque image bytes, and the
// WAV from which the build encodes the test track.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int rate = 22050;

void put_le(std::ofstream& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.put(char(v >> (8 * i)));
}

// Mono 16-bit PCM: the plainest WAV that SDL's loader takes.
bool write_wav(fs::path const& path, std::vector<std::int16_t> const& samples)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    std::uint32_t const data = std::uint32_t(samples.size() * 2);
    out << "RIFF";
    put_le(out, 36 + data, 4);
    out << "WAVEfmt ";
    put_le(out, 16, 4);
    put_le(out, 1, 2);  // PCM
    put_le(out, 1, 2);  // one channel
    put_le(out, rate, 4);
    put_le(out, rate * 2, 4);
    put_le(out, 2, 2);
    put_le(out, 16, 2);
    out << "data";
    put_le(out, data, 4);
    for (std::int16_t s : samples) put_le(out, std::uint16_t(s), 2);
    return bool(out);
}

std::vector<std::int16_t> tone(double seconds, double hz)
{
    std::vector<std::int16_t> samples(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(8000 * std::sin(2 * M_PI * hz * double(i) / rate));
    return samples;
}

bool write_bytes(fs::path const& path, std::string const& bytes)
{
    fs::create_directories(path.parent_path());
    return bool(std::ofstream(path, std::ios::binary) << bytes);
}

// Every byte value, so that a reader that stops at a zero or mangles high bytes shows.
std::string pattern(std::size_t n, unsigned step)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = char(i * step);
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pack_fixtures ASSET_DIR TRACK_WAV\n");
        return 2;
    }
    fs::path const dir = argv[1];
    // Long enough to be still playing while a test looks at it.
    bool ok = write_wav(dir / "a/beep.wav", tone(2.0, 440)) && write_bytes(dir / "a/broken.wav", "no sound here\n") &&
              write_bytes(dir / "i/game/grid.png", pattern(300, 7)) &&
              write_bytes(dir / "i/menu/title_bg.jpg", pattern(257, 1)) && write_wav(argv[2], tone(4.0, 330));
    if (!ok) std::fprintf(stderr, "make_pack_fixtures: cannot write the fixtures\n");
    return ok ? 0 : 1;
}
