// Opening files to read, big-endian field readers and writers on buffered standard files, and
// alignment helpers.
#include "engine/io/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kt::io {

namespace {

// Reads `width` bytes as one big-endian number; 0 when fewer arrive.
unsigned int read_be(FILE* f, std::size_t width)
{
    unsigned char b[4] = {};
    if (std::fread(b, 1, width, f) != width) return 0;
    unsigned int v = 0;
    // The first byte ends up highest: bytes 01 02 with width 2 give (1 << 8) | 2 = 258.
    for (std::size_t i = 0; i < width; ++i) v = (v << 8) | b[i];
    return v;
}

std::size_t write_be(FILE* f, unsigned int v, std::size_t width)
{
    unsigned char b[4];
    for (std::size_t i = 0; i < width; ++i) b[i] = static_cast<unsigned char>(v >> (8 * (width - 1 - i)));
    // The field goes out as one item, so the answer is 1 or 0 whatever the width; write_vec2
    // relies on that.
    return std::fwrite(b, width, 1, f);
}

// n must not exceed the 8 bytes of the array; gap_to_next64 gives at most 7 for a position that is
// not negative.
std::size_t write_zeros(FILE* f, long n)
{
    static unsigned char const zeros[8] = {};
    return n > 0 ? std::fwrite(zeros, static_cast<std::size_t>(n), 1, f) : 0;
}

// Position 13 gives 8 - 5 = 3. The outer % 8 turns the 8 of an aligned position into 0.
long gap_to_next64(long pos) { return (8 - pos % 8) % 8; }

}  // namespace

FILE* open_to_read(std::string const& path, int& error)
{
    int const fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat st;
    // Asked of the open descriptor, not the path, so the file checked is the very one that will be
    // read.
    bool const stated = ::fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        // Set before the close, which may change errno.
        error = stated ? not_a_regular_file : errno;
        ::close(fd);
        return nullptr;
    }
    // Reads of a regular file never wait anyway; the flag goes so that the stream sees a plain file.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the stream owns the descriptor, and fclose closes both; only when fdopen fails is
    // it still ours to close.
    FILE* const f = ::fdopen(fd, "rb");
    if (!f) {
        error = errno;
        ::close(fd);
    }
    return f;
}

std::string open_error_text(int error)
{
    return error == not_a_regular_file ? "it is not a regular file" : std::strerror(error);
}

unsigned char read_ui8(FILE* f) { return static_cast<unsigned char>(read_be(f, 1)); }
// The narrowing cast brings the sign back: a byte 0xFF is read as 255 and becomes -1.
signed char read_i8(FILE* f) { return static_cast<signed char>(read_be(f, 1)); }
unsigned short read_ui16(FILE* f) { return static_cast<unsigned short>(read_be(f, 2)); }
short read_i16(FILE* f) { return static_cast<short>(read_be(f, 2)); }
unsigned int read_ui32(FILE* f) { return read_be(f, 4); }
int read_i32(FILE* f) { return static_cast<int>(read_be(f, 4)); }

std::size_t write_ui8(FILE* f, unsigned char v) { return write_be(f, v, 1); }
std::size_t write_i8(FILE* f, signed char v) { return write_be(f, static_cast<unsigned char>(v), 1); }
std::size_t write_ui16(FILE* f, unsigned short v) { return write_be(f, v, 2); }
std::size_t write_i16(FILE* f, short v) { return write_be(f, static_cast<unsigned short>(v), 2); }
std::size_t write_ui32(FILE* f, unsigned int v) { return write_be(f, v, 4); }
std::size_t write_i32(FILE* f, int v) { return write_be(f, static_cast<unsigned int>(v), 4); }

std::size_t write_string(FILE* f, std::string const& s)
{
    if (s.empty()) return write_ui32(f, 0);
    // "ab" is stored as length 3, then 61 62 00. As the length counts the zero byte, the longest
    // text that read_checked_string accepts has 4095 characters.
    write_ui32(f, static_cast<unsigned int>(s.size() + 1));
    std::fwrite(s.data(), 1, s.size(), f);
    return write_ui8(f, 0);
}

std::string read_string(FILE* f) { return read_checked_string(f).value_or(std::string()); }

std::optional<std::string> read_checked_string(FILE* f)
{
    unsigned int len = read_ui32(f);
    // Tested before the buffer is made, so a damaged length cannot ask for a huge one.
    if (len > max_string_length) return std::nullopt;
    if (len == 0) return std::string();
    // Missing characters stay zero bytes: the result keeps the stored length.
    std::vector<char> buf(len, '\0');
    std::fread(buf.data(), 1, len, f);
    // The last stored byte is dropped without a look at its value; a length of 1 gives "".
    return std::string(buf.data(), len - 1);
}

std::string bytes_written_by(std::function<void(FILE*)> const& write)
{
    char* buf = nullptr;
    std::size_t size = 0;
    FILE* f = ::open_memstream(&buf, &size);
    if (!f) return std::string();
    write(f);
    // The close must come first: it flushes the stream and brings buf and size up to date. The
    // buffer outlives it and is freed here.
    std::fclose(f);
    std::string bytes(buf, size);
    std::free(buf);
    return bytes;
}

std::size_t write_vec2(FILE* f, Vec2<int> const& v)
{
    // A statement of its own, so that x is written before y.
    std::size_t const x = write_i32(f, v.x);
    return std::min(x, write_i32(f, v.y));
}

void read_vec2(FILE* f, Vec2<int>& v)
{
    v.x = read_i32(f);
    v.y = read_i32(f);
}

void padto64(FILE* f)
{
    long pos = std::ftell(f);
    // A stream that cannot tell its position, such as a pipe, gets no padding.
    if (pos >= 0) write_zeros(f, gap_to_next64(pos));
}

void seek_next64(FILE* f)
{
    long pos = std::ftell(f);
    if (pos >= 0 && gap_to_next64(pos) != 0) std::fseek(f, next64(pos), SEEK_SET);
}

// 13 + 7 = 20, and clearing the low three bits leaves 16; 16 itself becomes 23 and returns to 16.
long next64(long n) { return (n + 7) & ~7L; }

long sys_writen(int fd, unsigned char const* buf, unsigned long n)
{
    unsigned long done = 0;
    while (done < n) {
        ssize_t w = ::write(fd, buf + done, n - done);
        if (w < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            // The count of bytes already written is lost here.
            return -1;
        }
        // Without this, a write that keeps taking nothing would loop for ever.
        if (w == 0) break;
        done += static_cast<unsigned long>(w);
    }
    return static_cast<long>(done);
}

}  // namespace Kt::io
