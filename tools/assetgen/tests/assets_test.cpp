// Decodes every generated asset with the game's own decoders and checks it against the manifest.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tools/assetgen/tests/manifest.hpp"

namespace {

using assetgen::ManifestEntry;

// Parses the manifest on the first call and keeps it for the whole run, so iterators into it stay
// valid between tests. A read failure is reported in whichever test asks first; later tests just
// see the entries read so far, which is why several of them also check that they found something.
std::vector<ManifestEntry> const& manifest() {
  static std::vector<ManifestEntry> const entries = [] {
    std::vector<ManifestEntry> e;
    std::string error;
    if (!assetgen::read_manifest(ASSETGEN_MANIFEST, e, error)) {
      ADD_FAILURE() << error;
    }
    return e;
  }();
  return entries;
}

std::string asset_path(std::string const& name) { return std::string(VELMORA_ASSET_DIR) + "/" + name; }

// Collects names relative to the starting folder by growing the prefix at each level ("" then "i/"
// then "i/menu/"), so they compare directly with manifest names. A folder that cannot be opened
// adds nothing, and its files then count as missing.
void list_files(std::string const& dir, std::string const& prefix, std::set<std::string>& out) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string const n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string const path = dir + "/" + n;
    struct stat st {};
    // An entry that stat fails on, such as a dangling link, is listed as a file and so still shows
    // up as an extra name.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      list_files(path, prefix + n + "/", out);
    } else {
      out.insert(prefix + n);
    }
  }
  closedir(d);
}

// A missing file, or one shorter than the magic bytes, gives false.
bool starts_with_bytes(std::string const& path, std::vector<unsigned char> const& magic) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<unsigned char> head(magic.size());
  bool const ok = std::fread(head.data(), 1, head.size(), f) == head.size() && head == magic;
  std::fclose(f);
  return ok;
}

// The floor of 1e-9 turns silence into -180 dB instead of minus infinity. A level of 0.5 gives
// about -6 dB.
double db(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

// Peak and loudness of 16-bit samples over a range, as fractions of full scale.
struct Levels {
  double peak = 0.0;
  double rms = 0.0;
};

// The range counts single samples, not frames, so callers with stereo data double their frame
// numbers. An empty range leaves both levels at 0.
Levels levels(std::vector<int16_t> const& s, size_t from, size_t to) {
  Levels l;
  double sum = 0.0;
  // Clamped before the loop because the mean below divides by the clamped length too.
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) {
    double const v = s[i] / 32768.0;
    l.peak = std::max(l.peak, std::fabs(v));
    sum += v * v;
  }
  if (to > from) l.rms = std::sqrt(sum / static_cast<double>(to - from));
  return l;
}

}  // namespace

TEST(GeneratedAssets, FolderHoldsExactlyTheManifestNames) {
  std::set<std::string> listed, found;
  for (auto const& e : manifest()) EXPECT_TRUE(listed.insert(e.name).second) << e.name << " listed twice";
  list_files(VELMORA_ASSET_DIR, "", found);
  std::vector<std::string> missing, extra;
  // set_difference needs sorted input, which std::set provides.
  std::set_difference(listed.begin(), listed.end(), found.begin(), found.end(), std::back_inserter(missing));
  std::set_difference(found.begin(), found.end(), listed.begin(), listed.end(), std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << (missing.empty() ? "" : missing[0]);
  EXPECT_TRUE(extra.empty()) << extra.size() << " not in the manifest, first " << (extra.empty() ? "" : extra[0]);
  // Without this an unreadable manifest and an empty folder would agree with each other.
  EXPECT_FALSE(listed.empty());
}

TEST(GeneratedAssets, ImagesDecodeAtTheirManifestSize) {
  int images = 0;
  for (auto const& e : manifest()) {
    if (e.kind != ManifestEntry::Kind::image) continue;
    ++images;
    std::string const path = asset_path(e.name);
    // The length test comes first because compare throws when its start position, size() - 4,
    // wraps round for a shorter name. Any image not named .png is held to be a JPEG.
    bool const png = e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".png") == 0;
    // The format is the one the name gives, not merely one the decoder happens to accept.
    if (png) {
      EXPECT_TRUE(starts_with_bytes(path, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) << e.name;
    } else {
      EXPECT_TRUE(starts_with_bytes(path, {0xff, 0xd8, 0xff})) << e.name;
    }
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << e.name << ": " << IMG_GetError();
    EXPECT_EQ(s->w, e.width) << e.name;
    EXPECT_EQ(s->h, e.height) << e.name;
    // Every PNG is drawn with alpha blending or additively: it must carry its own alpha.
    if (png) {
      EXPECT_NE(s->format->Amask, 0u) << e.name;
    }
    SDL_FreeSurface(s);
  }
  EXPECT_GT(images, 0);
}

// The hot spot of the drawn pointer is its image's point (6, 6): the arrow's tip must be there.
TEST(GeneratedAssets, PointerTipSitsOnTheHotSpot) {
  struct Probe {
    int x, y;
    bool opaque;
  };
  // The first point lies just inside the tip; the other two, up and left of it and far to its
  // right, must be clear, so an arrow drawn off its place fails.
  Probe const probes[] = {{7, 8, true}, {2, 2, false}, {30, 4, false}};
  for (char const* name : {"i/menu/cursor_normal.png", "i/menu/cursor_click.png"}) {
    SDL_Surface* s = IMG_Load(asset_path(name).c_str());
    ASSERT_NE(s, nullptr) << name;
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xff, 0xff00, 0xff0000, 0xff000000u);
    ASSERT_NE(rgba, nullptr);
    // With the surface's alpha flag on, SDL 1.2 would blend and leave the target's alpha
    // untouched. Turning it off makes the blit copy the alpha channel that the probes read.
    SDL_SetAlpha(s, 0, 255);
    SDL_BlitSurface(s, nullptr, rgba, nullptr);
    for (auto const& p : probes) {
      // The pitch is in bytes and a pixel takes four: with a pitch of 128, point (7, 8) is element
      // 8 * 128 / 4 + 7 = 263.
      uint32_t const px = static_cast<uint32_t*>(rgba->pixels)[p.y * rgba->pitch / 4 + p.x];
      unsigned const alpha = px >> 24;
      if (p.opaque) {
        EXPECT_GT(alpha, 200u) << name << " at " << p.x << "," << p.y;
      } else {
        EXPECT_LT(alpha, 40u) << name << " at " << p.x << "," << p.y;
      }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
  }
}

TEST(GeneratedAssets, EffectsAre22050Hz16BitMonoCleanAndUnclipped) {
  int sounds = 0;
  for (auto const& e : manifest()) {
    if (e.kind != ManifestEntry::Kind::sound) continue;
    ++sounds;
    SDL_AudioSpec wav{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV(asset_path(e.name).c_str(), &wav, &buf, &len), nullptr) << e.name << ": " << SDL_GetError();
    EXPECT_EQ(wav.freq, 22050) << e.name;
    EXPECT_EQ(wav.format, AUDIO_S16LSB) << e.name;
    EXPECT_EQ(wav.channels, 1) << e.name;
    // Two bytes a sample and one channel, so the element count over 22050 is the length in
    // seconds.
    std::vector<int16_t> s(len / 2);
    std::copy(reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf) + s.size(), s.begin());
    SDL_FreeWAV(buf);
    EXPECT_NEAR(s.size() / 22050.0, e.seconds, 0.001) << e.name;
    Levels const all = levels(s, 0, s.size());
    EXPECT_LT(all.peak, 0.98) << e.name << " clips";
    EXPECT_GT(all.peak, 0.15) << e.name << " is nearly silent";
    ASSERT_FALSE(s.empty());
    // 330 of 32768 is about 1% of full scale.
    EXPECT_LT(std::abs(s.front()), 330) << e.name << " starts with a click";
    EXPECT_LT(std::abs(s.back()), 330) << e.name << " ends with a click";
  }
  // An exact count: adding an effect to the manifest means changing it here.
  EXPECT_EQ(sounds, 4);
}

class MusicTrack : public ::testing::TestWithParam<char const*> {};

// Length as registered at start-up, no clipping, clean ends, and one heard level: the menu track
// plays at half volume, so it is mastered 6 dB above the game tracks.
TEST_P(MusicTrack, HasItsLengthLevelAndCleanEnds) {
  std::string const name = GetParam();
  auto const& m = manifest();
  auto it = std::find_if(m.begin(), m.end(), [&](ManifestEntry const& e) { return e.name == name; });
  ASSERT_NE(it, m.end()) << name;
  OggVorbis_File vf;
  ASSERT_EQ(ov_fopen(asset_path(name).c_str(), &vf), 0) << name;
  vorbis_info const* info = ov_info(&vf, -1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->channels, 2);
  int const rate = static_cast<int>(info->rate);
  EXPECT_NEAR(ov_time_total(&vf, -1), it->seconds, 0.01) << name;
  std::vector<int16_t> s;
  s.reserve(static_cast<size_t>(it->seconds * rate * 2 + 4096));
  char buf[16384];
  int section = 0;
  // ov_read is asked for signed 16-bit little-endian samples and returns bytes, hence got / 2.
  // Zero ends the loop, and so does a negative error code; a track broken off that way shows up in
  // the frame count below.
  for (long got; (got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0;) {
    auto const* p = reinterpret_cast<int16_t const*>(buf);
    s.insert(s.end(), p, p + got / 2);
  }
  ov_clear(&vf);
  size_t const frames = s.size() / 2;
  EXPECT_NEAR(frames / static_cast<double>(rate), it->seconds, 0.01) << name;
  Levels const all = levels(s, 0, s.size());
  EXPECT_LT(all.peak, 0.98) << name << " clips";
  // Loudness is taken without the first 4 and last 10 seconds, so that quiet ends do not pull it
  // down. This presumes a track longer than 14 seconds.
  Levels const body = levels(s, 2 * static_cast<size_t>(4 * rate), s.size() - 2 * static_cast<size_t>(10 * rate));
  // As fractions of full scale these are about 0.178 and 0.089 RMS.
  double const target = name == "a/menu.ogg" ? -15.0 : -21.0;
  EXPECT_NEAR(db(body.rms), target, 1.5) << name;
  // The first 20 ms and the last half second, both channels; the limits below are peaks of about
  // 0.01 and 0.003 of full scale.
  Levels const head = levels(s, 0, 2 * static_cast<size_t>(rate / 50));
  Levels const tail = levels(s, s.size() - 2 * static_cast<size_t>(rate / 2), s.size());
  EXPECT_LT(db(head.peak), -40.0) << name << " starts abruptly";
  EXPECT_LT(db(tail.peak), -50.0) << name << " ends abruptly";
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicTrack,
                         ::testing::Values("a/menu.ogg", "a/game-0.ogg", "a/game-1.ogg", "a/game-2.ogg"),
                         [](auto const& info) {
                           std::string n = info.param;
                           // Drops the leading "a/" and the ".ogg", six characters in all:
                           // "a/game-0.ogg" becomes "game-0", then "game_0", since a test name may
                           // hold only letters, digits and underscores.
                           n = n.substr(2, n.size() - 6);
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// Each icon's pixel size must match the folder it lies in, such as 48x48.
TEST(GeneratedAssets, ApplicationIconsAtEverySize) {
  for (int n : {48, 128, 256}) {
    std::string const path = std::string(VELMORA_ICON_DIR) + "/hicolor/" + std::to_string(n) + "x" +
                             std::to_string(n) + "/apps/velmora-sudoku.png";
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path;
    EXPECT_EQ(s->w, n);
    EXPECT_EQ(s->h, n);
    EXPECT_NE(s->format->Amask, 0u);
    SDL_FreeSurface(s);
  }
}
