// The images that the loader's tests find in their pack and as plain files, shared by the program
// that writes them and the tests that read them.
#pragma once

#include <cstdint>

namespace image_fixtures {

struct Image {
    char const* name;  // a pack member's name has no leading dot, a plain file's is the file's path
    int w, h;
};

inline constexpr Image in_pack[] = {
    {"i/game/grid.png", 45, 45},
    {"i/menu/title_bg.png", 1024, 768},
};

// The first shadows a pack member: the pack must win.
inline constexpr Image as_files[] = {
    {".i/game/grid.png", 3, 3},
    {".i/plain/a.png", 4, 2},
    {".i/plain/b.png", 6, 3},
    {".i/plain/c.png", 8, 4},
};

inline constexpr char damaged[] = "i/game/damaged.png";

// The particle images i/game/particles/p0.png to p11.png in the pack, image i being (i + 2) x 4.
inline constexpr int particle_count = 12;

// 0xRRGGBBAA of every image's pixel (x, y): distinct in each channel and translucent in places.
constexpr std::uint32_t pixel(int x, int y)
{
    return (std::uint32_t(x * 5 & 0xFF) << 24) | (std::uint32_t(y * 3 & 0xFF) << 16) |
           (std::uint32_t((x + y) & 0xFF) << 8) | (x % 2 ? 0x80u : 0xFFu);
}

}  // namespace image_fixtures
