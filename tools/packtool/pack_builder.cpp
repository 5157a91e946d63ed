// Building the resource pack: the asset list, the pack file and the C++ source of its index.
#include "tools/packtool/pack_builder.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace packtool {

namespace {

// The program never reads the header; it only tells a person what the file is.
constexpr char magic[8] = {'V', 'M', 'R', 'Q', 'D', 'A', 'T', '1'};

void put_be32(std::ostream& out, std::uint32_t v)
{
    char const bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.write(bytes, 4);
}

// A C++ string literal holding exactly the bytes of `s`: anything that is not plain printable
// ASCII becomes a three-digit octal escape, so no file name can end the literal early.
std::string literal(std::string const& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += char(c);
        } else {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\%03o", unsigned(c));
            out += esc;
        }
    }
    return out + "\"";
}

void sort_unique(std::vector<std::string>& v)
{
    // std::string compares its characters as unsigned bytes: the pack's order.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Writes a file through a temporary one beside it, renamed into place once `fill` has succeeded,
// so that a failed run never leaves half a file for the next build step to take as done.
template <class Fill>
bool write_whole(fs::path const& path, std::string& error, Fill fill)
{
    fs::path tmp = path;
    tmp += ".tmp";
    std::error_code ec;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + tmp.string();
            return false;
        }
        if (!fill(out) || !out.flush()) {
            if (error.empty()) error = "cannot write " + tmp.string();
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

bool read_manifest(std::istream& in, std::vector<std::string>& names, std::string& error)
{
    std::set<std::string> seen;
    std::string line;
    for (unsigned lineno = 1; std::getline(in, line); ++lineno) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string name = line.substr(0, line.find('\t'));
        if (name.empty()) continue;
        if (!seen.insert(name).second) {
            error = "line " + std::to_string(lineno) + " names \"" + name + "\" a second time";
            return false;
        }
        names.push_back(name);
    }
    return true;
}

std::vector<std::string> list_assets(fs::path const& dir, std::vector<std::string> const& ignore)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string name = it->path().lexically_relative(dir).generic_string();
        if (std::find(ignore.begin(), ignore.end(), name) == ignore.end()) names.push_back(name);
    }
    sort_unique(names);
    return names;
}

NameCheck compare_names(std::vector<std::string> wanted, std::vector<std::string> found)
{
    sort_unique(wanted);
    sort_unique(found);
    NameCheck check;
    std::set_difference(wanted.begin(), wanted.end(), found.begin(), found.end(),
                        std::back_inserter(check.missing));
    std::set_difference(found.begin(), found.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(check.extra));
    return check;
}

std::string describe(NameCheck const& check)
{
    std::string text;
    for (auto const& name : check.missing) text += "  missing from the asset folder: " + name + "\n";
    for (auto const& name : check.extra) text += "  not in the manifest: " + name + "\n";
    return text;
}

bool write_pack(fs::path const& dir, std::vector<std::string> names, fs::path const& pack,
                std::vector<Member>& members, std::string& error)
{
    sort_unique(names);
    members.clear();
    std::uint64_t total = 0;
    for (auto const& name : names) {
        std::error_code ec;
        std::uintmax_t size = fs::file_size(dir / name, ec);
        if (ec) {
            error = "cannot read " + (dir / name).string() + ": " + ec.message();
            return false;
        }
        if (total + size > std::numeric_limits<std::uint32_t>::max()) {
            error = "the assets exceed the 4 GiB that the index's 32-bit offsets can address";
            return false;
        }
        members.push_back({name, std::uint32_t(total), std::uint32_t(size)});
        total += size;
    }

    return write_whole(pack, error, [&](std::ostream& out) {
        out.write(magic, sizeof magic);
        put_be32(out, std::uint32_t(members.size()));
        put_be32(out, std::uint32_t(total));
        for (auto& m : members) {
            std::ifstream in(dir / m.name, std::ios::binary);
            std::string const bytes{std::istreambuf_iterator<char>(in), {}};
            out.write(bytes.data(), std::streamsize(bytes.size()));
            m.digest = std::uint32_t(
                ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<Bytef const*>(bytes.data()), uInt(bytes.size())));
            // A file that changed size since it was measured would shift every later member.
            if (!in || !out || bytes.size() != m.length ||
                std::uint64_t(out.tellp()) != 16 + std::uint64_t(m.offset) + m.length) {
                error = "cannot copy " + (dir / m.name).string() + " whole";
                return false;
            }
        }
        return true;
    });
}

std::string index_source(std::vector<Member> const& members)
{
    std::ostringstream src;
    src << "// Generated by velmora-pack with data/q.dat from the same asset files: do not edit.\n"
           "#include \"media/assets/qdata.hpp\"\n"
           "\n"
           "QDataIndex* qdata_build_index()\n"
           "{\n"
           "    auto* index = new QDataIndex;\n";
    // One insertion a member, in pack order: each lands at the end of the map.
    for (auto const& m : members)
        src << "    index->emplace_hint(index->end(), " << literal(m.name) << ", QDataIndex::mapped_type{"
            << m.offset << "u, " << m.length << "u});\n";
    src << "    return index;\n"
           "}\n"
           "\n"
           "QDataDigests* qdata_build_digests()\n"
           "{\n"
           "    auto* digests = new QDataDigests;\n";
    for (auto const& m : members)
        src << "    digests->emplace_hint(digests->end(), " << literal(m.name) << ", " << m.digest << "u);\n";
    src << "    return digests;\n"
           "}\n";
    return src.str();
}

bool write_file(fs::path const& path, std::string const& text, std::string& error)
{
    return write_whole(path, error, [&](std::ostream& out) { return bool(out << text); });
}

}  // namespace packtool
