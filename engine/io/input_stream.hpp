// Byte input streams: the abstract root and standard files.
#pragma once

#include <cstdio>

namespace Kt::io {

class InputStream {
public:
    InputStream() = default;
    InputStream(InputStream const&) = delete;
    InputStream& operator=(InputStream const&) = delete;
    virtual ~InputStream() = 0;

    virtual bool ok() const = 0;
    virtual void close() = 0;
    // Answers 1 when a byte arrived, else 0.
    virtual unsigned long read_byte(unsigned char& b) = 0;
    // Answers how many bytes arrived.
    virtual unsigned long read_bytes(unsigned char* buf, unsigned long n);
    // Answers how many bytes were skipped before the end.
    virtual unsigned long skip(unsigned long n);
};

class C_FILE_InputStream : public InputStream {
public:
    explicit C_FILE_InputStream(FILE* f) : file_(f) {}
    ~C_FILE_InputStream() override;

    bool ok() const override;
    void close() override;
    unsigned long read_byte(unsigned char& b) override;
    unsigned long read_bytes(unsigned char* buf, unsigned long n) override;
    virtual void flush();

private:
    FILE* file_;
};

}  // namespace Kt::io
