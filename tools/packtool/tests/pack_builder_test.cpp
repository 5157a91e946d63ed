// Tests of the pack tool: the manifest, the name check, the pack's layout and the index source.
#include "tools/packtool/pack_builder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;
using namespace packtool;
using Names = std::vector<std::string>;

namespace {

// Makes a new, empty directory with a name of its own on each call; the test that asked for it
// removes it at its end.
fs::path fresh_dir()
{
    // mkdtemp overwrites the six X's in place, so the template has to be a writable string. The
    // pointer it returns leads into that string, and the path is built from it before the string
    // goes out of scope.
    std::string tmpl = (fs::temp_directory_path() / "velmora-pack-XXXXXX").string();
    return ::mkdtemp(tmpl.data());
}

// Creates the parent folders first, so a name such as "a/b.wav" can be given directly. The unnamed
// stream closes at the end of its statement, so the bytes are in the file when the call returns.
void put(fs::path const& file, std::string const& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Reads the raw bytes, white space included. A file that cannot be opened gives an empty string,
// not an error.
std::string slurp(fs::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(PackManifest, TakesTheFirstColumnAndRefusesRepeats)
{
    struct Case {
        std::string text;
        bool ok;
        Names names;
        std::string error;
    };
    // The cases cover skipped comments and blank lines, a carriage return that must not stay in a
    // name, file order kept unsorted ("b" before "a"), empty input, and a repeat reported at its
    // second place.
    Case const cases[] = {
        {"# comment\na/x.wav\t-\t-\n\ni/y.png\tsize\twhat\n", true, {"a/x.wav", "i/y.png"}, ""},
        {"a/x.wav\r\ni/y.png\r\n", true, {"a/x.wav", "i/y.png"}, ""},
        {"b\na\n", true, {"b", "a"}, ""},
        {"", true, {}, ""},
        {"a/x.wav\ni/y.png\na/x.wav\t-\n", false, {}, "line 3 names \"a/x.wav\" a second time"},
    };
    for (auto const& c : cases) {
        std::istringstream in(c.text);
        Names names;
        std::string error;
        EXPECT_EQ(read_manifest(in, names, error), c.ok) << c.text;
        // Names read before a repeat stay in the vector: the last case leaves two there. The list
        // is therefore compared only on success.
        if (c.ok) {
            EXPECT_EQ(names, c.names) << c.text;
        }
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(PackNames, ReportsWhatIsMissingAndWhatIsExtra)
{
    struct Case {
        Names wanted, found, missing, extra;
    };
    // The inputs are unsorted on purpose, and names match only byte for byte. In the last case
    // "i/x.png" and "i/x.PNG" differ, so one is missing and the other extra.
    Case const cases[] = {
        {{"b", "a"}, {"a", "b"}, {}, {}},
        {{"a", "b", "c"}, {"b"}, {"a", "c"}, {}},
        {{"a"}, {"a", "A", "a/"}, {}, {"A", "a/"}},
        {{"i/x.png", "a/y.wav"}, {"i/x.PNG", "a/y.wav"}, {"i/x.png"}, {"i/x.PNG"}},
    };
    for (auto const& c : cases) {
        NameCheck check = compare_names(c.wanted, c.found);
        EXPECT_EQ(check.missing, c.missing);
        EXPECT_EQ(check.extra, c.extra);
        EXPECT_EQ(check.ok(), c.missing.empty() && c.extra.empty());
    }
    EXPECT_EQ(describe(compare_names({"a/x.wav"}, {"stray.txt"})),
              "  missing from the asset folder: a/x.wav\n  not in the manifest: stray.txt\n");
}

TEST(PackFile, HoldsTheHeaderThenEveryMemberWholeInByteOrder)
{
    fs::path dir = fresh_dir();
    // Byte order, not a locale's: 'B' < '_' < 'a', '-' < '/', and a UTF-8 lead byte after ASCII.
    std::pair<std::string, std::string> const files[] = {
        {"a/b.wav", "RIFF-b"}, {"a-b.wav", "dash"}, {"B.png", "capital"},
        {"a/\xc3\xa9.png", "accent"}, {"a/empty.wav", ""}, {"_x", "underscore"},
    };
    // The assets go into a subfolder so that the pack, written beside it, is not listed as an
    // asset.
    for (auto const& [name, bytes] : files) put(dir / "in" / name, bytes);

    Names found = list_assets(dir / "in", {});
    EXPECT_EQ(found, (Names{"B.png", "_x", "a-b.wav", "a/b.wav", "a/empty.wav", "a/\xc3\xa9.png"}));

    std::vector<Member> members;
    std::string error;
    ASSERT_TRUE(write_pack(dir / "in", found, dir / "q.dat", members, error)) << error;
    std::string const pack = slurp(dir / "q.dat");
    // One piece a member, in pack order; the empty piece stands for a/empty.wav. The pieces add up
    // to 33 bytes, so the pack has 49 with its header.
    std::string const expected_data = "capital" "underscore" "dash" "RIFF-b" "" "accent";
    ASSERT_EQ(pack.size(), 16 + expected_data.size());
    EXPECT_EQ(pack.substr(16), expected_data);

    // The offset the next member must have if nothing lies between members. It runs 0, 7, 17, 21,
    // 27, 27: the empty file takes no room, so its successor shares its offset.
    std::uint32_t next = 0;
    ASSERT_EQ(members.size(), found.size());
    // zlib's CRC-32 of each file's bytes, in the pack's order.
    std::uint32_t const digests[] = {813480614u, 1479925017u, 2607734016u, 3969490543u, 0u, 1734464235u};
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].name, found[i]);
        EXPECT_EQ(members[i].offset, next) << members[i].name;
        EXPECT_EQ(pack.substr(16 + members[i].offset, members[i].length), slurp(dir / "in" / found[i]));
        EXPECT_EQ(members[i].digest, digests[i]) << members[i].name;
        next += members[i].length;
    }
    EXPECT_FALSE(fs::exists(dir / "q.dat.tmp"));

    // A listed file that is not there fails without leaving a pack behind.
    fs::remove(dir / "q.dat");
    // B.png can be measured but gone.png cannot, and write_pack measures all files before it opens
    // its output. The earlier pack is removed first, as it would otherwise still be found below.
    EXPECT_FALSE(write_pack(dir / "in", {"B.png", "gone.png"}, dir / "q.dat", members, error));
    EXPECT_NE(error.find("gone.png"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "q.dat"));
    fs::remove_all(dir);
}

TEST(PackIndexSource, InsertsEveryMemberAndItsDigestInOrderWithSafeLiterals)
{
    // The second name holds quotes, a backslash, a newline and a two-byte UTF-8 character, each of
    // which has to come out as three-digit octal escapes.
    std::string const src = index_source({{"a/x.wav", 0, 10, 0xDEADBEEF}, {"i/\"q\"\\\n\xc3\xa9.png", 10, 7, 1}});
    std::size_t const first = src.find("index->emplace_hint(index->end(), \"a/x.wav\", QDataIndex::mapped_type{0u, 10u});");
    std::size_t const second = src.find("\"i/\\042q\\042\\134\\012\\303\\251.png\", QDataIndex::mapped_type{10u, 7u});");
    EXPECT_NE(first, std::string::npos) << src;
    EXPECT_NE(second, std::string::npos) << src;
    // Order matters because each insertion is hinted at the end of the map.
    EXPECT_LT(first, second);
    EXPECT_NE(src.find("QDataIndex* qdata_build_index()"), std::string::npos);
    // 0xDEADBEEF is 3735928559 in decimal, beyond a signed 32-bit integer, so the digest must be
    // written as unsigned.
    std::size_t const first_digest = src.find("digests->emplace_hint(digests->end(), \"a/x.wav\", 3735928559u);");
    std::size_t const second_digest = src.find("\"i/\\042q\\042\\134\\012\\303\\251.png\", 1u);");
    EXPECT_NE(first_digest, std::string::npos) << src;
    EXPECT_LT(first_digest, second_digest);
    EXPECT_NE(src.find("QDataDigests* qdata_build_digests()"), std::string::npos);

    // Without members both functions are still generated, and each returns an empty map.
    std::string const empty = index_source({});
    EXPECT_EQ(empty.find("emplace"), std::string::npos);
    EXPECT_NE(empty.find("return index;"), std::string::npos);
    EXPECT_NE(empty.find("return digests;"), std::string::npos);
}

TEST(PackTool, FailsTheBuildNamingWhatDoesNotMatchAndWritesNothing)
{
    fs::path dir = fresh_dir();
    put(dir / "assets/a/x.wav", "x");
    put(dir / "assets/stray.txt", "?");
    // Neither in the manifest nor wanted in the report: the --ignore option has to keep it out.
    put(dir / "assets/.stamp", "");
    put(dir / "manifest.tsv", "# names\na/x.wav\t-\ni/y.png\t-\n");
    std::string const tool = VELMORA_PACK_TOOL;
    std::string const out = (dir / "out.txt").string();
    // Runs the tool through the shell and gives its exit code, or -1 when it did not exit
    // normally. Both output streams go to one file, which each run overwrites, so it has to be
    // read before the next run.
    auto run = [&](std::string const& args) {
        int status = std::system((tool + " " + args + " >" + out + " 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string const args = "--index " + (dir / "index.cpp").string() + " --assets " + (dir / "assets").string() +
                             " --pack " + (dir / "q.dat").string() + " --manifest " + (dir / "manifest.tsv").string() +
                             " --ignore .stamp";

    // Exit code 1 means that the names do not match; the call without an index below gives 2.
    EXPECT_EQ(run(args), 1);
    std::string const message = slurp(out);
    EXPECT_NE(message.find("missing from the asset folder: i/y.png"), std::string::npos) << message;
    EXPECT_NE(message.find("not in the manifest: stray.txt"), std::string::npos) << message;
    EXPECT_EQ(message.find(".stamp"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(dir / "q.dat"));
    EXPECT_FALSE(fs::exists(dir / "index.cpp"));

    // Once the folder matches, both outputs appear together.
    fs::remove(dir / "assets/stray.txt");
    put(dir / "assets/i/y.png", "yy");
    EXPECT_EQ(run(args), 0) << slurp(out);
    // a/x.wav gives "x" at offset 0 and i/y.png gives "yy" at offset 1, which is the {1u, 2u}
    // sought in the index source.
    EXPECT_EQ(slurp(dir / "q.dat").substr(16), "xyy");
    EXPECT_NE(slurp(dir / "index.cpp").find("\"i/y.png\", QDataIndex::mapped_type{1u, 2u}"), std::string::npos);

    EXPECT_EQ(run("--assets " + (dir / "assets").string()), 2);  // no index named
    fs::remove_all(dir);
}
