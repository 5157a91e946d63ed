// velmora-pack: writes data/q.dat and the C++ source of its index from one folder of asset files.
#include "tools/packtool/pack_builder.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns the command line into one run of the packtool functions. The options are checked as a set
// first; then the folder is listed, compared with the manifest if one is given, and packed.
// write_pack fills the members that index_source needs, so the pack comes before the index. Bad
// usage exits with 2, a failed step with 1 and success with 0.
char const usage[] =
    "usage: velmora-pack --index OUT.cpp [--assets DIR --pack OUT.dat [--manifest FILE] [--ignore NAME]...]\n"
    "  Without --assets the index is empty and no pack is written.\n"
    "  With --manifest the folder must hold exactly the manifest's names; without it, every file is packed.\n";

int fail(std::string const& message)
{
    std::fprintf(stderr, "velmora-pack: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string index, assets, pack, manifest;
    std::vector<std::string> ignore;
    for (int i = 1; i < argc; ++i) {
        // Points at the string that takes the next argument. For --ignore that is a new vector
        // element, filled before another emplace_back could move it.
        std::string* value = nullptr;
        if (!std::strcmp(argv[i], "--index")) value = &index;
        else if (!std::strcmp(argv[i], "--assets")) value = &assets;
        else if (!std::strcmp(argv[i], "--pack")) value = &pack;
        else if (!std::strcmp(argv[i], "--manifest")) value = &manifest;
        else if (!std::strcmp(argv[i], "--ignore")) value = &ignore.emplace_back();
        if (!value || i + 1 == argc) {
            std::fputs(usage, stderr);
            return 2;
        }
        *value = argv[++i];
    }
    // --assets and --pack must come together, and --manifest needs both; --index alone is valid
    // and gives an empty index.
    if (index.empty() || assets.empty() != pack.empty() || (assets.empty() && !manifest.empty())) {
        std::fputs(usage, stderr);
        return 2;
    }

    std::string error;
    std::vector<packtool::Member> members;
    if (!assets.empty()) {
        if (!fs::is_directory(assets)) return fail("no asset folder " + assets);
        std::vector<std::string> found = packtool::list_assets(assets, ignore);
        std::vector<std::string> names = found;
        if (!manifest.empty()) {
            std::ifstream in(manifest);
            if (!in) return fail("cannot read the manifest " + manifest);
            // read_manifest appends, so names must drop the folder's list first; otherwise no
            // found file could count as extra.
            names.clear();
            if (!packtool::read_manifest(in, names, error)) return fail(manifest + ": " + error);
            packtool::NameCheck check = packtool::compare_names(names, found);
            if (!check.ok())
                return fail("the asset folder " + assets + " does not match the manifest " + manifest + ":\n" +
                            packtool::describe(check));
        }
        if (!packtool::write_pack(assets, names, pack, members, error)) return fail(error);
    }
    if (!packtool::write_file(index, packtool::index_source(members), error)) {
        // The pack and the index are only ever used together.
        std::error_code ec;
        // The error_code overload does not throw when removal fails, so the message from
        // write_file is still the one reported.
        if (!pack.empty()) fs::remove(pack, ec);
        return fail(error);
    }
    return 0;
}
