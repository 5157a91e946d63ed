// Byte output streams: standard files, descriptors, filters, buffering, typed writers and memory.
#include "engine/io/output_stream.hpp"

#include "engine/io/file_io.hpp"

#include <cstring>

#include <unistd.h>

namespace Kt::io {

OutputStream::~OutputStream() = default;

unsigned long OutputStream::write_bytes(unsigned char const* buf, unsigned long n)
{
    if (!buf) return 0;
    unsigned long done = 0;
    while (done < n && ok() && write_byte(static_cast<unsigned>(buf[done]))) ++done;
    return done;
}

// Lets callers pass an int without a cast; only the unsigned form is implemented by the streams.
bool OutputStream::write_byte(int b) { return write_byte(static_cast<unsigned>(b)); }
bool OutputStream::close_on_dtor() const { return flags_ & CLOSE_ON_DTOR; }
bool OutputStream::flush_on_close() const { return flags_ & FLUSH_ON_CLOSE; }

OutputStream& OutputStream::set_close_on_dtor(bool on)
{
    flags_ = on ? (flags_ | CLOSE_ON_DTOR) : (flags_ & ~unsigned(CLOSE_ON_DTOR));
    return *this;
}

OutputStream& OutputStream::set_flush_on_close(bool on)
{
    flags_ = on ? (flags_ | FLUSH_ON_CLOSE) : (flags_ & ~unsigned(FLUSH_ON_CLOSE));
    return *this;
}

// --- standard files

C_FILE_OutputStream::~C_FILE_OutputStream()
{
    // With the flag off the file stays open and remains the caller's to close. The call is
    // qualified because a destructor runs this class's own close in any case.
    if (close_on_dtor()) C_FILE_OutputStream::close();
}

bool C_FILE_OutputStream::ok() const { return file_ && !std::ferror(file_); }

void C_FILE_OutputStream::close()
{
    if (!file_) return;
    // fclose writes out buffered data by itself, so turning the flag off does not discard
    // anything.
    if (ok() && flush_on_close()) std::fflush(file_);
    std::fclose(file_);
    // Makes a second close harmless and ok() false from here on.
    file_ = nullptr;
}

void C_FILE_OutputStream::flush()
{
    if (file_) std::fflush(file_);
}

bool C_FILE_OutputStream::write_byte(unsigned b)
{
    unsigned char c = static_cast<unsigned char>(b);
    return ok() && std::fwrite(&c, 1, 1, file_) == 1;
}

unsigned long C_FILE_OutputStream::write_bytes(unsigned char const* buf, unsigned long n)
{
    return (buf && ok()) ? std::fwrite(buf, 1, n, file_) : 0;
}

// --- descriptors

FD_OutputStream::~FD_OutputStream()
{
    if (close_on_dtor()) FD_OutputStream::close();
}

// Tells only that a descriptor is held; a failed write does not change it, so check the write
// results.
bool FD_OutputStream::ok() const { return fd_ >= 0; }

void FD_OutputStream::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Nothing is held back in this class, as each write goes straight to the descriptor.
void FD_OutputStream::flush() {}

bool FD_OutputStream::write_byte(unsigned b)
{
    unsigned char c = static_cast<unsigned char>(b);
    return write_bytes(&c, 1) == 1;
}

unsigned long FD_OutputStream::write_bytes(unsigned char const* buf, unsigned long n)
{
    if (!buf || !ok()) return 0;
    long w = sys_writen(fd_, buf, n);
    // An error is reported as 0 even if part of the data went out before it.
    return w < 0 ? 0 : static_cast<unsigned long>(w);
}

// --- filters

FilterOutputStream::~FilterOutputStream()
{
    if (target_ && close_on_dtor()) {
        if (flush_on_close()) target_->flush();
        target_->close();
    }
    // The filter owns its target and deletes it whatever the flags say; they only decide whether
    // it is flushed and closed first.
    delete target_;
}

bool FilterOutputStream::ok() const { return target_ && target_->ok(); }

void FilterOutputStream::close()
{
    if (flush_on_close()) flush();
    if (target_) target_->close();
}

void FilterOutputStream::flush()
{
    if (target_) target_->flush();
}

bool FilterOutputStream::write_byte(unsigned b) { return target_ && target_->write_byte(b); }

unsigned long FilterOutputStream::write_bytes(unsigned char const* buf, unsigned long n)
{
    return target_ ? target_->write_bytes(buf, n) : 0;
}

// Clearing the pointer before the base destructor runs keeps that from closing and deleting a
// stream that belongs to someone else.
DisownedOutputStream::~DisownedOutputStream() { target_ = nullptr; }

// Does nothing, so the borrowed target stays open for its owner; pending data is not flushed here
// either.
void DisownedOutputStream::close() {}

// --- buffering

BufferedOutputStream::~BufferedOutputStream()
{
    // The base deletes the target next: collected bytes must reach it first.
    drain();
}

bool BufferedOutputStream::drain()
{
    unsigned long pending = count_;
    // The count is reset before the write, so bytes the target refuses are dropped and not sent
    // again later.
    count_ = 0;
    // The qualified call goes straight to the target; this class's own write_bytes would put the
    // bytes back into the buffer.
    return pending == 0 || FilterOutputStream::write_bytes(buf_, pending) == pending;
}

void BufferedOutputStream::close()
{
    drain();
    // If the base calls flush() from here, it finds an empty buffer and drains nothing twice.
    FilterOutputStream::close();
}

void BufferedOutputStream::flush()
{
    drain();
    FilterOutputStream::flush();
}

bool BufferedOutputStream::write_byte(unsigned b)
{
    // A full buffer is emptied only when the next byte comes. True therefore means that the byte
    // was taken, not that the target has it.
    if (count_ == capacity && !drain()) return false;
    buf_[count_++] = static_cast<unsigned char>(b);
    return true;
}

unsigned long BufferedOutputStream::write_bytes(unsigned char const* buf, unsigned long n)
{
    if (!buf) return 0;
    // What was collected earlier goes out first, which keeps the bytes in order.
    if (count_ + n > capacity && !drain()) return 0;
    // A block larger than the whole buffer always triggers the drain above, so it can go directly
    // to the target without overtaking anything.
    if (n > capacity) return FilterOutputStream::write_bytes(buf, n);
    std::memcpy(buf_ + count_, buf, n);
    count_ += n;
    return n;
}

// --- typed writers: pure with bodies, so a concrete stream names each one and may take these.

bool DataOutputStream::write_ui32(unsigned v)
{
    // The highest byte goes first, 0x12345678 as 12 34 56 78, which is the order that read_ui32
    // expects. After a failure the bytes already written stay in the stream.
    for (int shift = 24; shift >= 0; shift -= 8)
        if (!write_byte((v >> shift) & 0xFFu)) return false;
    return true;
}

bool DataOutputStream::write_ui16(unsigned short v)
{
    return write_byte(unsigned(v >> 8) & 0xFFu) && write_byte(unsigned(v) & 0xFFu);
}

bool DataOutputStream::write_i32(int v) { return write_ui32(static_cast<unsigned>(v)); }
bool DataOutputStream::write_i16(short v) { return write_ui16(static_cast<unsigned short>(v)); }
bool DataOutputStream::write_ui8(unsigned char v) { return write_byte(unsigned(v)); }
// Going through unsigned char turns -1 into 0xFF and not into 0xFFFFFFFF.
bool DataOutputStream::write_i8(signed char v) { return write_byte(unsigned(static_cast<unsigned char>(v))); }
bool DataOutputStream::write_bool(bool v) { return write_byte(v ? 1u : 0u); }

// --- memory

bool ByteArrayOutputStream::ok() const { return true; }
// Closing changes nothing: the bytes stay readable and further writes are still accepted.
void ByteArrayOutputStream::close() {}
void ByteArrayOutputStream::flush() {}

bool ByteArrayOutputStream::write_byte(unsigned b)
{
    bytes_.push_back(static_cast<unsigned char>(b));
    return true;
}

ByteArrayOutputStream& ByteArrayOutputStream::clear()
{
    // The vector keeps its capacity, so a stream that is reused need not allocate again for output
    // of the same size.
    bytes_.clear();
    return *this;
}

unsigned long ByteArrayOutputStream::buffer_size() const { return bytes_.size(); }
// A reference to the live storage: a later write may move the bytes, so pointers into it must not
// be kept across writes.
std::vector<unsigned char> const& ByteArrayOutputStream::buffer() const { return bytes_; }

}  // namespace Kt::io
