// Building the resource pack: the asset list, the pack file and the C++ source of its index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace packtool {

// One member of the pack: its name (no leading dot), where its bytes lie after the header, and
// zlib's CRC-32 of them.
struct Member {
    std::string name;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t digest = 0;
};

// The names of the manifest's first column, in file order; '#' lines and blank lines are skipped.
// A name given twice is an error (message in `error`).
bool read_manifest(std::istream& in, std::vector<std::string>& names, std::string& error);

// Every regular file below `dir`, as a '/'-separated path relative to it, sorted byte-wise;
// names in `ignore` are left out.
std::vector<std::string> list_assets(std::filesystem::path const& dir,
                                     std::vector<std::string> const& ignore);

// What the asset folder lacks and what it holds beyond the wanted names, each sorted byte-wise.
struct NameCheck {
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    bool ok() const { return missing.empty() && extra.empty(); }
};
NameCheck compare_names(std::vector<std::string> wanted, std::vector<std::string> found);

// A clear account of a failed NameCheck, one name a line.
std::string describe(NameCheck const& check);

// Writes the 16-byte header and then the files of `names` (taken from `dir`) whole and back to
// back, in byte-wise name order. Fills `members`, digests too; false with a message on any failure.
bool write_pack(std::filesystem::path const& dir, std::vector<std::string> names,
                std::filesystem::path const& pack, std::vector<Member>& members, std::string& error);

// The C++ source of qdata_build_index and qdata_build_digests over `members` (empty for a build
// without assets).
std::string index_source(std::vector<Member> const& members);

// Writes `text` to `path` whole: through a temporary file beside it, renamed into place.
bool write_file(std::filesystem::path const& path, std::string const& text, std::string& error);

}  // namespace packtool
