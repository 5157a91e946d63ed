// Test helpers: byte fixtures written from hex text or numbers, whole-file reads, a private working folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace game_testing {

// "50 70 B6 F4" -> those four bytes.
inline std::string hex(std::string const& text)
{
    std::istringstream in(text);
    std::string out;
    unsigned byte = 0;
    while (in >> std::hex >> byte) out += static_cast<char>(byte);
    return out;
}

// The four bytes of v, big-endian.
inline std::string u32(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string file_bytes(std::filesystem::path const& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(std::filesystem::path const& p, std::string const& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// A fresh temporary folder that is the working directory while this lives; the program's data
// paths are relative to it.
class ScopedWorkDir {
public:
    ScopedWorkDir() : old_(std::filesystem::current_path())
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-work-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        path_ = made ? made : "";
        std::filesystem::current_path(path_);
    }
    ~ScopedWorkDir()
    {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScopedWorkDir(ScopedWorkDir const&) = delete;
    ScopedWorkDir& operator=(ScopedWorkDir const&) = delete;

    std::filesystem::path const& path() const { return path_; }

private:
    std::filesystem::path old_;
    std::filesystem::path path_;
};

}  // namespace game_testing
