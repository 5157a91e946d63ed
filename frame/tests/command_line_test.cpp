// The command line: every option, -r in its number forms and the refused grid counts.
#include "frame/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses the arguments after the program name.
bool parse(std::vector<std::string> args, CommandLine& out, std::string& error)
{
    // The messages checked on stderr below begin with this name, so it has to fill the
    // program-name slot ahead of the options.
    args.insert(args.begin(), "velmora-sudoku");
    // The pointers lead into the strings of args, so args must not grow or change once this list
    // is built. It is a copy, so the caller's strings stay as they were.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return parse_command_line(int(args.size()), argv.data(), out, error);
}

TEST(CommandLine, Defaults)
{
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(parse({}, cl, error));
    EXPECT_FALSE(cl.window || cl.fullscreen || cl.hw_surface || cl.double_buf || cl.debug_rects || cl.no_sound ||
                 cl.no_parachute || cl.measure);
    EXPECT_EQ(cl.grid_count, 8u);
    EXPECT_EQ(cl.geometry_w, 1024);
    EXPECT_EQ(cl.geometry_h, 768);
    EXPECT_EQ(cl.geometry_depth, 0);
}

TEST(CommandLine, EveryOption)
{
    CommandLine cl;
    std::string error;
    // Five switches share the first argument, while -r and -G each take the argument after them.
    // The plain word "rest" and the -x behind it do not make the parse fail.
    ASSERT_TRUE(parse({"-wfdhR", "-r", "4", "-p", "-A", "-P", "-m", "-G", "640x480x16", "rest", "-x"}, cl, error));
    EXPECT_TRUE(cl.window && cl.fullscreen && cl.hw_surface && cl.double_buf && cl.debug_rects && cl.no_sound &&
                cl.no_parachute && cl.measure);
    EXPECT_EQ(cl.grid_count, 4u);
    EXPECT_EQ(cl.geometry_w, 640);
    EXPECT_EQ(cl.geometry_h, 480);
    EXPECT_EQ(cl.geometry_depth, 16);
}

TEST(CommandLine, GridCount)
{
    struct Case {
        char const* arg;
        bool ok;
        unsigned n;
    };
    // The prefix picks the base: 0x10 is 16 and 010 is octal, so 8. 1 and 64 are the outermost
    // counts taken, with 0 and 65 just beyond them. Trailing characters, as in 8x, refuse the
    // whole number, and the last case is too large for 64 bits.
    std::vector<Case> const cases = {
        {"4", true, 4},    {"0x10", true, 16}, {"010", true, 8},  {"1", true, 1},   {"64", true, 64},
        {"0", false, 0},   {"65", false, 0},   {"-3", false, 0},  {"", false, 0},   {"abc", false, 0},
        {"8x", false, 0},  {"99999999999999999999", false, 0},
    };
    for (Case const& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_EQ(parse({"-r", c.arg}, cl, error), c.ok) << c.arg;
        if (c.ok) {
            EXPECT_EQ(cl.grid_count, c.n) << c.arg;
        } else {
            EXPECT_NE(error.find("from 1 to 64"), std::string::npos) << error;
            // The refused text is quoted, so even an empty argument shows up in the message, as
            // "".
            EXPECT_NE(error.find(std::string("\"") + c.arg + "\""), std::string::npos) << error;
        }
    }
}

TEST(CommandLine, UnknownLettersAndAMissingGeometryAreSaidAndIgnored)
{
    CommandLine cl;
    std::string error;
    ::testing::internal::CaptureStderr();
    // An unknown letter or a missing geometry is only reported: the call still succeeds, and the
    // -w between the two takes effect.
    EXPECT_TRUE(parse({"-z", "-w", "-G"}, cl, error));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "velmora-sudoku: invalid option -- 'z'\nvelmora-sudoku: option requires an argument -- 'G'\n");
    EXPECT_TRUE(cl.window);
    EXPECT_EQ(cl.grid_count, 8u);
    EXPECT_TRUE(parse({"-G", "junk"}, cl, error));
    EXPECT_EQ(cl.geometry_w, 1024);
}

TEST(CommandLine, RIsRefusedWithoutItsNumber)
{
    CommandLine cl;
    std::string error;
    ::testing::internal::CaptureStderr();
    // Unlike a missing -G argument, this fails the call, and the reason comes back in error with
    // nothing printed.
    EXPECT_FALSE(parse({"-w", "-r"}, cl, error));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, "-r needs a grid count, a number from 1 to 64");
}

}  // namespace
