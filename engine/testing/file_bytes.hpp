// Test helpers: whole files as byte strings, and standard-file readers over bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace Kt::testing {

inline std::string file_bytes(std::filesystem::path const& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(std::filesystem::path const& p, std::string const& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Hands a reader that works on a standard file these bytes as the whole file.
inline void read_from(std::string bytes, std::function<void(FILE*)> const& read)
{
    FILE* f = ::fmemopen(bytes.data(), bytes.size(), "rb");
    if (!f) return;
    read(f);
    std::fclose(f);
}

}  // namespace Kt::testing
