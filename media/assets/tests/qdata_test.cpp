// Tests of the resource pack reader over the test pack and the index generated with it.
#include "media/assets/qdata.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The run folder holds the pack as data/q.dat, the asset folder the same members as single files.
// Both are used after the tests have changed the working directory, so a relative path would then
// point elsewhere.
fs::path const run_dir = VELMORA_TEST_RUN_DIR;
fs::path const asset_dir = VELMORA_TEST_ASSET_DIR;

// A file that cannot be opened gives an empty string, not an error.
std::string slurp(fs::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Everything a stream holds, read as a decoder would; the stream is closed afterwards.
std::string drain(SDL_RWops* rw)
{
    // Seeking to the end returns the offset there, which is the stream's size; the second seek is
    // needed because reading starts at the current position.
    int const size = SDL_RWseek(rw, 0, RW_SEEK_END);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    std::string bytes(std::size_t(size), '\0');
    // With items of one byte the result counts bytes, so a short read shows as got < size and
    // gives a marker text in place of the data.
    int const got = SDL_RWread(rw, bytes.data(), 1, size);
    SDL_RWclose(rw);
    return got == size ? bytes : "<short read>";
}

// Runs the test in a folder of its own, as the program runs in its data folder's parent.
class InFolder {
public:
    // The old folder is taken in the initializer list, before the body changes to the new one. The
    // destructor goes back to it even when a failed ASSERT leaves the test early.
    explicit InFolder(fs::path const& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~InFolder() { fs::current_path(old_); }

private:
    fs::path old_;
};

// mkdtemp replaces the X's in place, so it needs a writable buffer. The pointer it returns leads
// into that local string; the path returned copies the text before the string is gone.
fs::path fresh_dir()
{
    std::string tmpl = (fs::temp_directory_path() / "velmora-qdata-XXXXXX").string();
    return ::mkdtemp(tmpl.data());
}

}  // namespace

// One leading dot at most is dropped: "..i/game/grid.png" becomes ".i/game/grid.png", which is no
// member. The rest must match exactly, including case, slashes and trailing spaces.
TEST(QData, FindsAMemberByItsNameWithOrWithoutOneDot)
{
    InFolder in(run_dir);
    struct Case {
        char const* name;
        char const* file;  // null: not found
    };
    Case const cases[] = {
        {".i/game/grid.png", "i/game/grid.png"},
        {"i/game/grid.png", "i/game/grid.png"},
        {".a/tune.ogg", "a/tune.ogg"},
        {"i/menu/title_bg.jpg", "i/menu/title_bg.jpg"},
        {"..i/game/grid.png", nullptr},
        {"", nullptr},
        {".", nullptr},
        {".I/game/grid.png", nullptr},
        {"i\\game\\grid.png", nullptr},
        {"/i/game/grid.png", nullptr},
        {"i/game/grid.png ", nullptr},
        {".i/game/nothing.png", nullptr},
    };
    for (auto const& c : cases) {
        SDL_RWops* rw = qdata_find(c.name);
        if (!c.file) {
            EXPECT_EQ(rw, nullptr) << c.name;
            // Reached only when the check above has failed; the unexpected stream is closed so
            // that it does not leak.
            if (rw) SDL_RWclose(rw);
            continue;
        }
        ASSERT_NE(rw, nullptr) << c.name;
        EXPECT_EQ(drain(rw), slurp(asset_dir / c.file)) << c.name;
    }
}

TEST(QData, EveryLookupReadsItsOwnCopy)
{
    InFolder in(run_dir);
    SDL_RWops* first = qdata_find(".i/game/grid.png");
    SDL_RWops* second = qdata_find(".i/game/grid.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // For an SDL memory stream, base is the start of its buffer, so different values mean separate
    // buffers.
    EXPECT_NE(first->hidden.mem.base, second->hidden.mem.base);
    // Reading and closing one leaves the other whole.
    std::string const expected = slurp(asset_dir / "i/game/grid.png");
    EXPECT_EQ(drain(first), expected);
    EXPECT_EQ(drain(second), expected);
}

// Walks the index in name order and requires the members to lie in the pack in that same order
// without gaps, from the end of the 16-byte header to the end of the file. Offsets count from the
// end of the header.
TEST(QData, TheGeneratedIndexDescribesThePackExactly)
{
    std::unique_ptr<QDataIndex> index(qdata_build_index());
    std::vector<std::string> files;
    for (auto const& e : fs::recursive_directory_iterator(asset_dir))
        if (e.is_regular_file()) files.push_back(e.path().lexically_relative(asset_dir).generic_string());
    // Directory iteration has no fixed order, while the index yields its names sorted; the two
    // lists are comparable only after this.
    std::sort(files.begin(), files.end());

    std::string const pack = slurp(run_dir / "data/q.dat");
    std::vector<std::string> names;
    unsigned next = 0;
    for (auto const& [name, where] : *index) {
        names.push_back(name);
        EXPECT_EQ(where.first, next) << name << " does not start where the member before it ends";
        EXPECT_EQ(pack.substr(16 + where.first, where.second), slurp(asset_dir / name)) << name;
        next = where.first + where.second;
    }
    EXPECT_EQ(names, files);
    EXPECT_EQ(names.back(), "i/menu/title_bg.jpg");
    EXPECT_EQ(16 + std::size_t(next), pack.size()) << "the last member must end the file";
}

TEST(QData, AMissingOrCutPackYieldsNullUntilAWholeOneIsThere)
{
    fs::path const dir = fresh_dir();
    InFolder in(dir);
    qdata_close();  // forget a pack that an earlier test in this process opened

    EXPECT_EQ(qdata_find(".i/game/grid.png"), nullptr);

    // Cut inside the last member: the ones before it are still whole.
    std::string const pack = slurp(run_dir / "data/q.dat");
    fs::create_directory("data");
    std::ofstream("data/q.dat", std::ios::binary) << pack.substr(0, pack.size() - 10);
    // No qdata_close() stands between the failed lookup and this one: a pack that was absent is
    // looked for again at the next lookup.
    SDL_RWops* early = qdata_find(".a/beep.wav");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(drain(early), slurp(asset_dir / "a/beep.wav"));
    EXPECT_EQ(qdata_find(".i/menu/title_bg.jpg"), nullptr);

    // The cut pack was opened by the lookups above, so it has to be closed before the whole one
    // can be seen.
    qdata_close();
    std::ofstream("data/q.dat", std::ios::binary) << pack;
    SDL_RWops* last = qdata_find(".i/menu/title_bg.jpg");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(drain(last), slurp(asset_dir / "i/menu/title_bg.jpg"));

    // The pack is closed and the folder left before it is deleted; InFolder then returns to the
    // folder the test began in.
    qdata_close();
    fs::current_path(run_dir);
    fs::remove_all(dir);
}

TEST(QData, APackShorterThanItsIndexGivesNullForEveryMemberItCannotHoldWhole)
{
    std::unique_ptr<QDataIndex> index(qdata_build_index());
    std::string const pack = slurp(run_dir / "data/q.dat");
    // These are references into the index, which must outlive them. The map is sorted, so its
    // first two entries are also the first two members of the pack.
    auto const& [first_offset, first_length] = index->begin()->second;
    auto const& [second_offset, second_length] = std::next(index->begin())->second;
    struct Case {
        char const* what;
        std::size_t size;  // bytes of the pack that are left
    };
    // The sizes fall on and beside the boundaries: a pack that ends exactly where the first member
    // does must still give that member, while one more byte must not yet give the second.
    Case const cases[] = {
        {"inside the header", 8},
        {"the header alone", 16},
        {"inside the first member", 16 + first_offset + first_length / 2},
        {"exactly after the first member", 16 + first_offset + first_length},
        {"one byte into the second member", 16 + second_offset + 1},
        {"one byte short of the second member's end", 16 + second_offset + second_length - 1},
        {"one byte short of the whole", pack.size() - 1},
    };
    fs::path const dir = fresh_dir();
    InFolder in(dir);
    fs::create_directory("data");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        qdata_close();  // the next lookup opens the cut pack
        std::ofstream("data/q.dat", std::ios::binary | std::ios::trunc) << pack.substr(0, c.size);
        for (auto const& [name, where] : *index) {
            SDL_RWops* rw = qdata_find("." + name);
            // A member is whole when its end, header included, is within the cut size. With 16
            // bytes left, even a first member at offset 0 ends beyond them. The sum is made in
            // std::size_t, not in the index's own number type.
            if (16 + std::size_t(where.first) + where.second <= c.size) {
                ASSERT_NE(rw, nullptr) << name;
                EXPECT_EQ(drain(rw), slurp(asset_dir / name)) << name;
            } else {
                EXPECT_EQ(rw, nullptr) << name;
                if (rw) SDL_RWclose(rw);
            }
        }
    }
    qdata_close();
    fs::current_path(run_dir);
    fs::remove_all(dir);
}

TEST(QData, SaysWhyItFoundNothingAndRefusesAMemberWhoseBytesChanged)
{
    std::unique_ptr<QDataIndex> index(qdata_build_index());
    std::string const pack = slurp(run_dir / "data/q.dat");
    auto const [beep_offset, beep_length] = index->at("a/beep.wav");
    // One byte of the effect's samples changed, as a damaged disk would.
    std::string damaged = pack;
    // Flips one bit in the middle of the member. The pack's length and the index stay right, so
    // only a check of the contents can tell.
    damaged[16 + beep_offset + beep_length / 2] ^= 0x01;
    std::string const cut = pack.substr(0, 16 + beep_offset + beep_length / 2);
    struct Case {
        char const* what;
        std::string const* pack;  // null: no pack
        char const* name;
        QDataMiss miss;
    };
    // Each reason has its own case. The last one reads another member of the damaged pack, which
    // must still be found: the check concerns the member asked for, not the whole file.
    Case const cases[] = {
        {"a whole member", &pack, ".a/beep.wav", QDataMiss::none},
        {"a name not in the index", &pack, ".a/nothing.wav", QDataMiss::not_in_index},
        {"no pack", nullptr, ".a/beep.wav", QDataMiss::no_pack},
        {"a pack cut inside the member", &cut, ".a/beep.wav", QDataMiss::unreadable},
        {"a changed byte", &damaged, ".a/beep.wav", QDataMiss::damaged},
        {"another member of that pack", &damaged, ".a/tune.ogg", QDataMiss::none},
    };
    fs::path const dir = fresh_dir();
    InFolder in(dir);
    fs::create_directory("data");
    for (Case const& c : cases) {
        qdata_close();
        // The previous case's pack must go, or the case without a pack would find it.
        fs::remove("data/q.dat");
        if (c.pack) std::ofstream("data/q.dat", std::ios::binary) << *c.pack;
        QDataMiss miss = QDataMiss::none;
        SDL_RWops* rw = qdata_find(c.name, &miss);
        EXPECT_EQ(miss, c.miss) << c.what;
        // A stream comes back exactly when the reason is none, so a caller may test either.
        EXPECT_EQ(rw != nullptr, c.miss == QDataMiss::none) << c.what;
        if (rw) SDL_RWclose(rw);
    }
    qdata_close();
    fs::current_path(run_dir);
    fs::remove_all(dir);
}
