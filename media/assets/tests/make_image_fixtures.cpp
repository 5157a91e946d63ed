// Writes the images of the loader's tests: pack members (a small sprite, a full-screen background, the
// particle images and a damaged image) and plain files beside the pack, one shadowing a member's name.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/assets/tests/image_fixtures.hpp"

namespace fs = std::filesystem;

namespace {

bool write_png(fs::path const& path, int w, int h)
{
    // libpng creates the file but not its folders.
    fs::create_directories(path.parent_path());
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t const c = image_fixtures::pixel(x, y);
            std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            // Shifts of 24, 16, 8 and 0 store red, green, blue, alpha in that byte order on any
            // machine, as PNG_FORMAT_RGBA expects.
            for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(c >> (24 - 8 * i));
        }
    // libpng's simplified API wants the structure zeroed and its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    // The second 0 is the row stride, which libpng then takes as rows packed without padding, as
    // the index above lays them out.
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_image_fixtures ASSET_DIR RUN_DIR\n");
        return 2;
    }
    fs::path const assets = argv[1];
    fs::path const run = argv[2];
    // Once a write fails, the && chains skip all later writes and the exit status is 1.
    bool ok = true;
    for (auto const& f : image_fixtures::in_pack) ok = ok && write_png(assets / f.name, f.w, f.h);
    for (int i = 0; i < image_fixtures::particle_count; ++i)
        ok = ok && write_png(assets / ("i/game/particles/p" + std::to_string(i) + ".png"), i + 2, 4);
    for (auto const& f : image_fixtures::as_files) ok = ok && write_png(run / f.name, f.w, f.h);
    // Must follow the in_pack loop: an ofstream makes no folders, and writing i/game/grid.png has
    // created i/game. The bytes begin as a PNG signature does but then break off from it, so no
    // decoder can read an image here.
    ok = ok && bool(std::ofstream(assets / image_fixtures::damaged, std::ios::binary) << "\x89PNG but no image");
    if (!ok) std::fprintf(stderr, "make_image_fixtures: cannot write the fixtures\n");
    return ok ? 0 : 1;
}
