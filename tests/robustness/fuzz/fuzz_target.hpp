// What every fuzz target of a file reader defines, and the small helpers the targets share.
#pragma once

#include "engine/testing/file_bytes.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace velmora_fuzz {

using Kt::testing::file_bytes;
using Kt::testing::read_from;
using Kt::testing::write_file;

// Each target defines these two. `folder` is a private temporary folder that is also the
// settings folder (XDG_CONFIG_HOME points at it); it lives as long as the run.

// Feeds one input through a file to the real reader and checks what came of it. Answers what
// went wrong, one line per broken promise, or "" when the reader kept every one.
std::string check_input(std::string const& bytes, std::filesystem::path const& folder);

// Small valid files made by the program's own writers: where fuzzing starts from.
std::vector<std::string> seeds(std::filesystem::path const& folder);

// The big-endian u32 at a byte offset; 0 when the bytes end first, as the file readers answer.
inline std::uint32_t be32_at(std::string const& bytes, std::size_t at)
{
    if (at > bytes.size() || bytes.size() - at < 4) return 0;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The working directory while this lives, for readers whose paths are relative to it.
class InFolder {
public:
    explicit InFolder(std::filesystem::path const& dir) : old_(std::filesystem::current_path(ec_))
    {
        std::filesystem::current_path(dir, ec_);
    }
    ~InFolder() { std::filesystem::current_path(old_, ec_); }
    InFolder(InFolder const&) = delete;
    InFolder& operator=(InFolder const&) = delete;

private:
    std::error_code ec_;
    std::filesystem::path old_;
};

}  // namespace velmora_fuzz
