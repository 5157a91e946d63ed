// Byte layouts of the big-endian field functions, short reads, string bounds, alignment, sys_writen.
#include "engine/io/file_io.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// An anonymous temporary file holding the given bytes, positioned at its start.
FILE* file_with(Bytes const& bytes)
{
    // The file disappears when it is closed, so a test has only to call fclose to clean up.
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // C also requires a positioning call such as this between writing and reading on one stream.
    std::rewind(f);
    return f;
}

// Gives the whole file whatever the current position, and leaves the position at the end; ask
// ftell before calling this if the position matters.
Bytes contents(FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    Bytes out;
    // An int, so that a 0xFF byte stays distinct from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<unsigned char>(c));
    return out;
}

TEST(FileIo, WritersLayOutBigEndianBytes)
{
    struct Case {
        char const* what;
        std::function<void(FILE*)> write;
        Bytes bytes;
    };
    // A non-empty string is a 32-bit length that counts a closing zero byte, then the characters,
    // then that zero: "ab" stores 3. An empty string is the exception, a length of 0 with nothing
    // after it. Negative numbers are in two's complement, so -2 in 16 bits is FF FE.
    std::vector<Case> const cases = {
        {"ui8", [](FILE* f) { Kt::io::write_ui8(f, 0xAB); }, {0xAB}},
        {"i8", [](FILE* f) { Kt::io::write_i8(f, -128); }, {0x80}},
        {"ui16", [](FILE* f) { Kt::io::write_ui16(f, 0x1234); }, {0x12, 0x34}},
        {"i16", [](FILE* f) { Kt::io::write_i16(f, -2); }, {0xFF, 0xFE}},
        {"ui32", [](FILE* f) { Kt::io::write_ui32(f, 0x01020304u); }, {0x01, 0x02, 0x03, 0x04}},
        {"i32", [](FILE* f) { Kt::io::write_i32(f, -1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"empty string", [](FILE* f) { Kt::io::write_string(f, ""); }, {0, 0, 0, 0}},
        {"string", [](FILE* f) { Kt::io::write_string(f, "ab"); }, {0, 0, 0, 3, 'a', 'b', 0}},
        {"inner zero", [](FILE* f) { Kt::io::write_string(f, std::string("a\0b", 3)); },
         {0, 0, 0, 4, 'a', 0, 'b', 0}},
        {"vec2", [](FILE* f) { Kt::io::write_vec2(f, Kt::Vec2<int>(1, -2)); },
         {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE}},
    };
    for (Case const& c : cases) {
        FILE* f = std::tmpfile();
        c.write(f);
        EXPECT_EQ(contents(f), c.bytes) << c.what;
        std::fclose(f);
    }
}

TEST(FileIo, ReadersDecodeAndSignExtend)
{
    // The reads below use up these 22 bytes in order: 2 + 2 + 1 + 1 + 4 + 4, then 4 + 4 for the
    // vector. Equal bytes are read signed and unsigned, so FF FE gives -2 and then 65534.
    FILE* f = file_with({0xFF, 0xFE, 0xFF, 0xFE, 0x80, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0x00, 0x00, 0x00, 0x07, 0xFF, 0xFF, 0xFF, 0xF9});
    EXPECT_EQ(Kt::io::read_i16(f), -2);
    EXPECT_EQ(Kt::io::read_ui16(f), 65534);
    EXPECT_EQ(Kt::io::read_i8(f), -128);
    EXPECT_EQ(Kt::io::read_ui8(f), 0x80);
    EXPECT_EQ(Kt::io::read_ui32(f), 4294967295u);
    EXPECT_EQ(Kt::io::read_i32(f), -1);
    Kt::Vec2<int> v;
    Kt::io::read_vec2(f, v);
    EXPECT_EQ(v, Kt::Vec2<int>(7, -7));
    std::fclose(f);
}

TEST(FileIo, ShortReadGivesZeroAndConsumesWhatArrived)
{
    FILE* f = file_with({0x12, 0x34, 0x56});
    // Three bytes cannot fill the field: the answer is 0, not a partial 0x123456. They are still
    // consumed, so the next read finds the end of the file.
    EXPECT_EQ(Kt::io::read_ui32(f), 0u);
    EXPECT_EQ(Kt::io::read_ui8(f), 0u);
    // Starts non-zero, so that the zeros checked below must come from read_vec2.
    Kt::Vec2<int> v(5, 5);
    Kt::io::read_vec2(f, v);
    EXPECT_EQ(v, Kt::Vec2<int>(0, 0));
    std::fclose(f);
}

TEST(FileIo, ReadStringKeepsStoredLengthAndRejectsHugeOnes)
{
    struct Case {
        Bytes bytes;
        std::string expected;
        bool damaged;  // the checked form gives nothing
    };
    Bytes at_bound = {0, 0, 0x10, 0x00};  // 4096: 4095 characters, all missing from the file
    // A stored length up to 4096 is accepted even if the file ends early, and missing characters
    // become zeros: length 5 with only 'a' and 'b' present gives four characters. Length 0x1001,
    // or 4097, is refused. A length field that is itself cut short reads as 0, hence an empty
    // string.
    std::vector<Case> const cases = {
        {{0, 0, 0, 3, 'a', 'b', 0}, "ab", false},
        {{0, 0, 0, 0}, "", false},
        {{0, 0}, "", false},
        {{0, 0, 0, 5, 'a', 'b'}, std::string("ab\0\0", 4), false},
        {{0, 0, 0, 4, 'a', 0, 'b', 0}, std::string("a\0b", 3), false},
        {at_bound, std::string(4095, '\0'), false},
        {{0, 0, 0x10, 0x01, 'a', 'b', 0}, "", true},
        {{0x80, 0, 0, 0}, "", true},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "", true},
    };
    for (Case const& c : cases) {
        FILE* f = file_with(c.bytes);
        EXPECT_EQ(Kt::io::read_string(f), c.expected) << "bytes: " << c.bytes.size();
        std::rewind(f);
        std::optional<std::string> const checked = Kt::io::read_checked_string(f);
        // read_string answers an empty string both for a refused length and for a stored empty
        // one; only the checked form tells them apart.
        EXPECT_EQ(!checked, c.damaged) << "bytes: " << c.bytes.size();
        if (checked) {
            EXPECT_EQ(*checked, c.expected) << "bytes: " << c.bytes.size();
        }
        std::fclose(f);
    }
}

TEST(FileIo, FieldsFollowEachOtherWithoutGaps)
{
    FILE* f = std::tmpfile();
    Kt::io::write_string(f, "Ann");
    Kt::io::write_string(f, "");
    Kt::io::write_ui8(f, 9);
    std::rewind(f);
    EXPECT_EQ(Kt::io::read_string(f), "Ann");
    EXPECT_EQ(Kt::io::read_string(f), "");
    EXPECT_EQ(Kt::io::read_ui8(f), 9);
    // Four bytes for the first length, four for "Ann" with its zero, four for the empty string's
    // length and one for the last byte.
    EXPECT_EQ(std::ftell(f), 4 + 4 + 4 + 1);
    std::fclose(f);
}

TEST(FileIo, AlignmentToEightBytes)
{
    FILE* f = std::tmpfile();
    std::fwrite("0123456789abc", 1, 13, f);
    // From 13 the next multiple of 8 is 16, so three zero bytes are added; the second call finds
    // the position aligned and adds nothing.
    Kt::io::padto64(f);
    EXPECT_EQ(std::ftell(f), 16);
    Kt::io::padto64(f);
    EXPECT_EQ(std::ftell(f), 16);
    Bytes bytes = contents(f);
    EXPECT_EQ(bytes.size(), 16u);
    EXPECT_EQ(Bytes(bytes.begin() + 13, bytes.end()), Bytes(3, 0));

    // contents left the position at the end, so it is set anew; 3 moves up to 8, and 8 stays.
    std::fseek(f, 3, SEEK_SET);
    Kt::io::seek_next64(f);
    EXPECT_EQ(std::ftell(f), 8);
    Kt::io::seek_next64(f);
    EXPECT_EQ(std::ftell(f), 8);
    std::fclose(f);

    // Rounding goes upwards, not away from zero: 9 gives 16, but -5 gives 0 rather than -8.
    for (auto [n, expected] : std::vector<std::pair<long, long>>{{0, 0}, {1, 8}, {8, 8}, {9, 16}, {-5, 0}})
        EXPECT_EQ(Kt::io::next64(n), expected) << n;
}

TEST(FileIo, SysWritenRidesOutFullNonBlockingPipe)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    // Larger than a pipe holds, so writes come back partial and with EAGAIN.
    Bytes data(300000);
    // Keeps the low byte of i * 7, so neighbouring bytes differ and shifted data shows in the
    // comparison.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
    Bytes received;
    // The pipe must be drained while sys_writen is at work, or it would stay full and the write
    // could not finish. received needs no lock because this thread reads it only after the join.
    std::thread reader([&] {
        unsigned char buf[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) received.insert(received.end(), buf, buf + n);
    });
    EXPECT_EQ(Kt::io::sys_writen(fds[1], data.data(), data.size()), static_cast<long>(data.size()));
    ::close(fds[1]);
    // The reader's loop ends when read returns 0, which needs the write end closed; joining before
    // that close would wait for ever.
    reader.join();
    ::close(fds[0]);
    EXPECT_EQ(received, data);

    // A bad descriptor is a lasting error, so it must give -1 instead of being retried like a full
    // pipe.
    EXPECT_EQ(Kt::io::sys_writen(-1, data.data(), 4), -1);
}

}  // namespace
