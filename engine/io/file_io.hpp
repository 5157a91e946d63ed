// Opening files to read, big-endian field readers and writers on buffered standard files, and
// alignment helpers.
#pragma once

#include "engine/vec2.hpp"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace Kt::io {

// The error open_to_read gives for a path that names something other than a plain file.
constexpr int not_a_regular_file = -1;

// Opens a file to read ("rb") in a way that cannot block: a FIFO without a writer would hold the
// open for ever, so the open does not wait, and anything but a regular file (a FIFO, a device, a
// folder) is refused. Null when refused or when the open failed, with error set to errno or to
// not_a_regular_file.
FILE* open_to_read(std::string const& path, int& error);
// What an error of open_to_read means, for a message.
std::string open_error_text(int error);

// Readers consume what they can; a short read gives 0 (or the empty string).
unsigned char read_ui8(FILE* f);
signed char read_i8(FILE* f);
unsigned short read_ui16(FILE* f);
short read_i16(FILE* f);
unsigned int read_ui32(FILE* f);
int read_i32(FILE* f);

// Writers return what the last standard write reported (items written).
std::size_t write_ui8(FILE* f, unsigned char v);
std::size_t write_i8(FILE* f, signed char v);
std::size_t write_ui16(FILE* f, unsigned short v);
std::size_t write_i16(FILE* f, short v);
std::size_t write_ui32(FILE* f, unsigned int v);
std::size_t write_i32(FILE* f, int v);

// A u32 length that counts the final zero byte, the characters, the zero byte; "" is a u32 0 alone.
std::size_t write_string(FILE* f, std::string const& s);
// Lengths above this are taken for damage: the result is "" and nothing is allocated.
constexpr unsigned int max_string_length = 4096;
std::string read_string(FILE* f);
// As read_string, but nothing for a length above the bound: the bytes after such a length cannot
// be told from the next fields, so a reader takes the whole file for damaged.
std::optional<std::string> read_checked_string(FILE* f);

// What a writer that works on a standard file puts into it, kept in memory.
std::string bytes_written_by(std::function<void(FILE*)> const& write);

// x, then y, as i32; 1 when both went through, else 0.
std::size_t write_vec2(FILE* f, Vec2<int> const& v);
void read_vec2(FILE* f, Vec2<int>& v);

// Zero bytes up to the next multiple of 8 of the file position.
void padto64(FILE* f);
// An absolute seek to the next multiple of 8 of the file position.
void seek_next64(FILE* f);
// The smallest multiple of 8 not below n.
long next64(long n);

// Writes all n bytes, riding out EINTR, EAGAIN and partial writes. Returns n, the bytes written
// before a write returned 0, or -1 on any other error.
long sys_writen(int fd, unsigned char const* buf, unsigned long n);

}  // namespace Kt::io
