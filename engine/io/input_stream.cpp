// Byte input streams: the abstract root and standard files.
#include "engine/io/input_stream.hpp"

#include <algorithm>

namespace Kt::io {

InputStream::~InputStream() = default;

// Built on read_byte so that a subclass need only supply that; it stops at the first byte that
// does not arrive.
unsigned long InputStream::read_bytes(unsigned char* buf, unsigned long n)
{
    if (!buf) return 0;
    unsigned long done = 0;
    while (done < n && ok() && read_byte(buf[done]) == 1) ++done;
    return done;
}

// Reads and throws away, so it also works where seeking is impossible: 1000 bytes take reads of
// 512 and 488.
unsigned long InputStream::skip(unsigned long n)
{
    unsigned char scratch[512];
    unsigned long done = 0;
    while (done < n) {
        unsigned long got = read_bytes(scratch, std::min<unsigned long>(n - done, sizeof scratch));
        if (got == 0) break;
        done += got;
    }
    return done;
}

C_FILE_InputStream::~C_FILE_InputStream() { C_FILE_InputStream::close(); }

// Reaching the end of the file does not make this false; only a read that answers fewer bytes
// shows it.
bool C_FILE_InputStream::ok() const { return file_ && !std::ferror(file_); }

void C_FILE_InputStream::close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

unsigned long C_FILE_InputStream::read_byte(unsigned char& b) { return read_bytes(&b, 1); }

unsigned long C_FILE_InputStream::read_bytes(unsigned char* buf, unsigned long n)
{
    return (buf && ok()) ? std::fread(buf, 1, n, file_) : 0;
}

void C_FILE_InputStream::flush()
{
    if (file_) std::fflush(file_);
}

}  // namespace Kt::io
