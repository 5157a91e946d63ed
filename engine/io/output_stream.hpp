// Byte output streams: standard files, descriptors, filters, buffering, typed writers and memory.
#pragma once

#include <cstdio>
#include <vector>

namespace Kt::io {

// Carries bytes to a stdio file, a descriptor, memory or another stream behind one interface.
// Filters form a chain: a write enters at the outermost stream and passes along target_ until it
// reaches one without a target, though BufferedOutputStream may hold it back until a drain.
// Deleting the outermost filter also deletes the streams behind it, as far as a
// DisownedOutputStream, whose target is left alone.
class OutputStream {
public:
    enum : unsigned { CLOSE_ON_DTOR = 1u, FLUSH_ON_CLOSE = 2u };
    static constexpr unsigned default_bits() { return CLOSE_ON_DTOR | FLUSH_ON_CLOSE; }

    explicit OutputStream(unsigned flags = default_bits()) : flags_(flags) {}
    // Two copies would share one file, descriptor or target; deleting the copy here also rules it
    // out for the derived classes.
    OutputStream(OutputStream const&) = delete;
    OutputStream& operator=(OutputStream const&) = delete;
    // Pure, yet it still needs a body, since derived destructors call it. By then the derived part
    // is gone, so a virtual close() from here could not reach an override.
    virtual ~OutputStream() = 0;

    virtual bool ok() const = 0;
    virtual void close() = 0;
    virtual void flush() = 0;
    // Answers whether the byte was written.
    virtual bool write_byte(unsigned b) = 0;
    // Answers how many bytes were written (0 for a null buffer).
    virtual unsigned long write_bytes(unsigned char const* buf, unsigned long n);
    // Taken for int and char arguments, which would otherwise be converted to unsigned. An
    // override of the unsigned form hides this overload, hence the using declarations in derived
    // classes.
    virtual bool write_byte(int b);
    virtual bool close_on_dtor() const;
    virtual bool flush_on_close() const;
    virtual OutputStream& set_close_on_dtor(bool on);
    virtual OutputStream& set_flush_on_close(bool on);

private:
    unsigned flags_;
};

class C_FILE_OutputStream : public OutputStream {
public:
    explicit C_FILE_OutputStream(FILE* f, unsigned flags = default_bits()) : OutputStream(flags), file_(f) {}
    ~C_FILE_OutputStream() override;

    using OutputStream::write_byte;
    bool ok() const override;
    void close() override;
    void flush() override;
    bool write_byte(unsigned b) override;
    unsigned long write_bytes(unsigned char const* buf, unsigned long n) override;

private:
    FILE* file_;
};

class FD_OutputStream : public OutputStream {
public:
    explicit FD_OutputStream(int fd, unsigned flags = default_bits()) : OutputStream(flags), fd_(fd) {}
    ~FD_OutputStream() override;

    using OutputStream::write_byte;
    bool ok() const override;
    void close() override;
    void flush() override;
    bool write_byte(unsigned b) override;
    unsigned long write_bytes(unsigned char const* buf, unsigned long n) override;

private:
    int fd_;
};

// Owns its target and deletes it on destruction.
class FilterOutputStream : public OutputStream {
public:
    explicit FilterOutputStream(OutputStream* target, unsigned flags = default_bits())
        : OutputStream(flags), target_(target) {}
    // Keeps the class abstract although the other pure functions are all overridden here.
    ~FilterOutputStream() override = 0;

    using OutputStream::write_byte;
    bool ok() const override;
    void close() override;
    void flush() override;
    bool write_byte(unsigned b) override;
    unsigned long write_bytes(unsigned char const* buf, unsigned long n) override;

protected:
    // Protected, so a derived destructor can still use or withhold the target; it runs before the
    // one here that deletes it.
    OutputStream* target_;
};

// Passes writes on but never closes or deletes its target.
class DisownedOutputStream : public FilterOutputStream {
public:
    explicit DisownedOutputStream(OutputStream* target, unsigned flags = default_bits())
        : FilterOutputStream(target, flags) {}
    ~DisownedOutputStream() override;

    void close() override;
};

class BufferedOutputStream : public FilterOutputStream {
public:
    static constexpr unsigned long capacity = 512;

    explicit BufferedOutputStream(OutputStream* target, unsigned flags = default_bits())
        : FilterOutputStream(target, flags) {}
    ~BufferedOutputStream() override;

    using OutputStream::write_byte;
    // The inherited close and flush see only the target and know nothing of bytes waiting in buf_,
    // so both need their own versions.
    void close() override;
    void flush() override;
    bool write_byte(unsigned b) override;
    unsigned long write_bytes(unsigned char const* buf, unsigned long n) override;

private:
    // Hands the collected bytes to the target; answers whether all of them went.
    bool drain();

    unsigned char buf_[capacity];
    unsigned long count_ = 0;
};

// Big-endian typed writers; each answers whether all its bytes were written.
class DataOutputStream : public FilterOutputStream {
public:
    explicit DataOutputStream(OutputStream* target, unsigned flags = default_bits())
        : FilterOutputStream(target, flags) {}

    // The high byte goes first: 0x01020304 is written as 01 02 03 04.
    virtual bool write_ui32(unsigned v) = 0;
    virtual bool write_ui16(unsigned short v) = 0;
    virtual bool write_i32(int v) = 0;
    virtual bool write_i16(short v) = 0;
    virtual bool write_ui8(unsigned char v) = 0;
    virtual bool write_i8(signed char v) = 0;
    virtual bool write_bool(bool v) = 0;
};

class ByteArrayOutputStream : public OutputStream {
public:
    explicit ByteArrayOutputStream(unsigned flags = default_bits()) : OutputStream(flags) {}

    using OutputStream::write_byte;
    bool ok() const override;
    void close() override;
    void flush() override;
    bool write_byte(unsigned b) override;

    virtual ByteArrayOutputStream& clear();
    virtual unsigned long buffer_size() const;
    // A reference, so later writes or clear() can change what the caller sees; copy it to keep a
    // snapshot.
    virtual std::vector<unsigned char> const& buffer() const;

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace Kt::io
