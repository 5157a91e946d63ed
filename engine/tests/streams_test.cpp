// The stream family: typed big-endian writes, buffering order, ownership and closing of targets.
#include "engine/io/input_stream.hpp"
#include "engine/io/output_stream.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <numeric>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Kt::io::ByteArrayOutputStream;

// Records what is done to it, so tests can see how a filter treats its target.
struct ProbeStream : Kt::io::OutputStream {
    // The log lives outside the stream because the stream may be deleted before the test looks at
    // the results.
    struct Log {
        int flushes = 0;
        int closes = 0;
        bool deleted = false;
    };
    // Keeps a reference, so the log must outlive the stream.
    explicit ProbeStream(Log& l) : log(l) {}
    // Setting the flag from the destructor lets a test see the deletion without touching the
    // deleted object.
    ~ProbeStream() override { log.deleted = true; }
    bool ok() const override { return true; }
    // Does not flush by itself, so a flush in the log was asked for by the filter.
    void close() override { ++log.closes; }
    void flush() override { ++log.flushes; }
    bool write_byte(unsigned) override { return true; }
    Log& log;
};

// The typed writers are pure: a concrete stream names each one and takes the big-endian forms.
struct BigEndianWriter : Kt::io::DataOutputStream {
    using DataOutputStream::DataOutputStream;
    // The class name in front makes this a direct call to the base version. Without it the
    // function would call itself without end.
    bool write_ui32(unsigned v) override { return DataOutputStream::write_ui32(v); }
    bool write_ui16(unsigned short v) override { return DataOutputStream::write_ui16(v); }
    bool write_i32(int v) override { return DataOutputStream::write_i32(v); }
    bool write_i16(short v) override { return DataOutputStream::write_i16(v); }
    bool write_ui8(unsigned char v) override { return DataOutputStream::write_ui8(v); }
    bool write_i8(signed char v) override { return DataOutputStream::write_i8(v); }
    bool write_bool(bool v) override { return DataOutputStream::write_bool(v); }
};

// Values wrap after 255, so longer sequences repeat every 256 bytes.
Bytes sequence(std::size_t n, unsigned char first)
{
    Bytes b(n);
    std::iota(b.begin(), b.end(), first);
    return b;
}

TEST(Streams, DataOutputWritesBigEndianFields)
{
    // The pointer is kept beside the writer so that the bytes can be read while the writer is
    // still alive.
    auto* bytes = new ByteArrayOutputStream();
    BigEndianWriter out(bytes);
    EXPECT_TRUE(out.write_ui32(0x01020304u));
    EXPECT_TRUE(out.write_ui16(0xA0B0));
    // Negative numbers go out in two's complement: -2 as FF FF FF FE, the 16-bit -1 as FF FF and
    // the 8-bit -128 as 80. A bool takes one byte, 1 or 0.
    EXPECT_TRUE(out.write_i32(-2));
    EXPECT_TRUE(out.write_i16(-1));
    EXPECT_TRUE(out.write_ui8(0x7F));
    EXPECT_TRUE(out.write_i8(-128));
    EXPECT_TRUE(out.write_bool(true));
    EXPECT_TRUE(out.write_bool(false));
    EXPECT_EQ(bytes->buffer(), (Bytes{1, 2, 3, 4, 0xA0, 0xB0, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 0x80, 1, 0}));
    // clear() returns the stream, so the call can be chained.
    EXPECT_EQ(bytes->clear().buffer_size(), 0u);
}

TEST(Streams, BufferedOutputKeepsOrderAndPassesOnlyWhenFullFlushedOrClosed)
{
    // The buffer deletes its target; a disowned one in between keeps the bytes visible afterwards.
    ByteArrayOutputStream target;
    Bytes expected;
    {
        Kt::io::BufferedOutputStream out(new Kt::io::DisownedOutputStream(&target));
        // The sizes are picked around the buffer's capacity: 100 fits, 500 fits alone but not
        // after the 100, and 600 does not fit at all. A capacity outside 500 to 599 would need
        // other sizes here.
        Bytes a = sequence(100, 0), b = sequence(500, 100), big = sequence(600, 7);
        EXPECT_EQ(out.write_bytes(a.data(), a.size()), 100u);
        EXPECT_EQ(target.buffer_size(), 0u);
        EXPECT_EQ(out.write_bytes(b.data(), b.size()), 500u);  // would overflow: the first 100 go on
        EXPECT_EQ(target.buffer(), a);
        // The 500 bytes still collected must go out first, or the direct write would overtake
        // them.
        EXPECT_EQ(out.write_bytes(big.data(), big.size()), 600u);  // larger than the buffer: goes direct
        EXPECT_TRUE(out.write_byte(0x55u));
        expected = a;
        expected.insert(expected.end(), b.begin(), b.end());
        expected.insert(expected.end(), big.begin(), big.end());
        // The single byte 0x55 is accepted but not yet in the target; it arrives with the flush.
        EXPECT_EQ(target.buffer(), expected);
        out.flush();
        expected.push_back(0x55);
        EXPECT_EQ(target.buffer(), expected);
        // Left in the buffer on purpose, so that the destructor has something to deliver.
        EXPECT_TRUE(out.write_byte(0x66u));
    }
    // Destruction does not lose what was still collected.
    expected.push_back(0x66);
    EXPECT_EQ(target.buffer(), expected);
}

TEST(Streams, FilterClosesAndDeletesItsTargetButDisownedTouchesNeither)
{
    struct Case {
        char const* what;
        bool disowned;
        unsigned flags;
        int closes;
        int flushes;
        bool deleted;
    };
    // Both bits: close on destruction and flush on close.
    unsigned const both = Kt::io::OutputStream::default_bits();
    // Deletion does not depend on the flags: a filter with no flags deletes its target without
    // closing or flushing it. A flush needs its own bit and happens as part of closing. The
    // disowned stream forwards none of these, even with both bits set.
    std::vector<Case> const cases = {
        {"filter, default flags", false, both, 1, 1, true},
        {"filter, close only", false, Kt::io::OutputStream::CLOSE_ON_DTOR, 1, 0, true},
        {"filter, no close", false, 0, 0, 0, true},
        {"disowned", true, both, 0, 0, false},
    };
    for (Case const& c : cases) {
        ProbeStream::Log log;
        auto* target = new ProbeStream(log);
        if (c.disowned) {
            Kt::io::DisownedOutputStream out(target, c.flags);
            // Closes explicitly as well, so both ways of closing are shown to spare the target.
            out.close();
        } else {
            // Nothing is called on the filter; its destructor at the end of this block does all
            // that the log then shows.
            Kt::io::BufferedOutputStream out(target, c.flags);
        }
        EXPECT_EQ(log.closes, c.closes) << c.what;
        EXPECT_EQ(log.flushes, c.flushes) << c.what;
        EXPECT_EQ(log.deleted, c.deleted) << c.what;
        // A target that was not deleted still belongs to the test.
        if (!c.deleted) delete target;
    }
}

TEST(Streams, FlagsDefaultToBothAndSettersChain)
{
    ByteArrayOutputStream s;
    EXPECT_EQ(Kt::io::OutputStream::default_bits(), 3u);
    EXPECT_TRUE(s.close_on_dtor());
    EXPECT_TRUE(s.flush_on_close());
    // The setters return the same stream and not a copy, which the address comparison below
    // confirms.
    Kt::io::OutputStream& same = s.set_close_on_dtor(false).set_flush_on_close(false);
    EXPECT_EQ(&same, &s);
    EXPECT_FALSE(s.close_on_dtor());
    EXPECT_FALSE(s.flush_on_close());
    // Setting one bit must leave the other as it was, so close_on_dtor stays false.
    s.set_flush_on_close(true);
    EXPECT_FALSE(s.close_on_dtor());
    EXPECT_TRUE(s.flush_on_close());
    // The root's byte-by-byte forms.
    EXPECT_EQ(s.write_bytes(nullptr, 3), 0u);
    unsigned char const abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(s.write_bytes(abc, 3), 3u);
    EXPECT_TRUE(s.write_byte(int('d')));
    EXPECT_EQ(s.buffer(), (Bytes{'a', 'b', 'c', 'd'}));
}

TEST(Streams, FileAndDescriptorOutputsCloseAsTheirFlagsSay)
{
    FILE* f = std::tmpfile();
    {
        Kt::io::C_FILE_OutputStream out(f, 0);  // not closed on destruction: f stays ours
        unsigned char const xy[] = {'x', 'y'};
        EXPECT_EQ(out.write_bytes(xy, 2), 2u);
        EXPECT_TRUE(out.write_byte(unsigned('z')));
        EXPECT_TRUE(out.ok());
    }
    // A C stream needs repositioning between writing and reading; this also sends the pending
    // bytes to the file.
    std::rewind(f);
    // One byte more than is read, and zeroed, so the text ends properly for the string comparison.
    char buf[4] = {};
    EXPECT_EQ(std::fread(buf, 1, 3, f), 3u);
    EXPECT_STREQ(buf, "xyz");
    // With the default flags the stream takes charge of f, so f must not be used directly after
    // this.
    Kt::io::C_FILE_OutputStream owner(f);
    owner.close();
    EXPECT_FALSE(owner.ok());
    EXPECT_FALSE(owner.write_byte(unsigned('!')));

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    Kt::io::FD_OutputStream out(fds[1]);
    unsigned char const hi[] = {'h', 'i'};
    // Two bytes fit into the pipe at once, so the write does not block although nobody is reading
    // yet.
    EXPECT_EQ(out.write_bytes(hi, 2), 2u);
    out.close();
    EXPECT_FALSE(out.ok());
    // A closed stream reports 0 bytes written.
    EXPECT_EQ(out.write_bytes(hi, 2), 0u);
    char got[3] = {};
    EXPECT_EQ(::read(fds[0], got, 3), 2);  // the write end is closed: two bytes, then the end
    EXPECT_STREQ(got, "hi");
    ::close(fds[0]);
}

// Serves bytes from memory through read_byte alone, so the root's forms do the rest.
struct MemoryInput : Kt::io::InputStream {
    explicit MemoryInput(Bytes b) : bytes(std::move(b)) {}
    bool ok() const override { return true; }
    void close() override {}
    // Returns the number of bytes read, 1 or 0. At the end b is left unchanged, so callers must
    // look at the result first.
    unsigned long read_byte(unsigned char& b) override
    {
        if (at == bytes.size()) return 0;
        b = bytes[at++];
        return 1;
    }
    Bytes bytes;
    std::size_t at = 0;
};

TEST(Streams, InputReadsAndSkipsUntilTheEnd)
{
    // The 1300 bytes are used up as 1030 skipped, 2 read and 268 skipped.
    MemoryInput mem(sequence(1300, 0));
    EXPECT_EQ(mem.skip(1030), 1030u);  // more than one scratch piece
    unsigned char two[2];
    EXPECT_EQ(mem.read_bytes(two, 2), 2u);
    // The byte at position 1030 holds 1030 - 4 * 256 = 6, so a skip that is off by one would show.
    EXPECT_EQ(two[0], static_cast<unsigned char>(1030));
    // Asking for more than is left is no error; the result is the number actually skipped.
    EXPECT_EQ(mem.skip(1000), 268u);
    EXPECT_EQ(mem.read_bytes(two, 2), 0u);

    FILE* f = std::tmpfile();
    std::fwrite("abcdef", 1, 6, f);
    std::rewind(f);
    Kt::io::C_FILE_InputStream in(f);
    unsigned char c = 0;
    EXPECT_EQ(in.read_byte(c), 1u);
    EXPECT_EQ(c, 'a');
    // Passes over b, c and d, so the next read starts at e and gets just two of the four bytes it
    // asks for.
    EXPECT_EQ(in.skip(3), 3u);
    unsigned char rest[4] = {};
    EXPECT_EQ(in.read_bytes(rest, 4), 2u);
    EXPECT_EQ(rest[0], 'e');
    in.close();
    EXPECT_FALSE(in.ok());
    // After close a read gives 0, the same answer as at the end of the data; ok() tells the two
    // apart.
    EXPECT_EQ(in.read_byte(c), 0u);
}

}  // namespace
