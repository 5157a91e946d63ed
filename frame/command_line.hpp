// The program's command line: the options of getopt string "wfdhRr:pAPmG:".
#pragma once

#include <string>

struct CommandLine {
    bool window = false;        // -w: the first mode is a window whatever else is asked
    bool fullscreen = false;    // -f: the first mode is asked full screen
    bool hw_surface = false;    // -d: kept for the record; modes build their own flags
    bool double_buf = false;    // -h: the same
    bool debug_rects = false;   // -R: outline every updated rectangle
    unsigned grid_count = 8;    // -r N: compositor cells per side, 1 to 64
    bool no_sound = false;      // -A
    bool no_parachute = false;  // -P
    bool measure = false;       // -m: the performance counters measure
    int geometry_w = 1024;      // -G WxHxD: read and never used
    int geometry_h = 768;
    int geometry_depth = 0;
};

constexpr unsigned min_grid_count = 1;
constexpr unsigned max_grid_count = 64;

// Reads the options until getopt reports their end; an unknown option, or -G without its
// argument, is said on stderr in getopt's words and otherwise ignored. False, with the reason in
// error, when -r has no argument or one that is not a number from 1 to 64.
bool parse_command_line(int argc, char** argv, CommandLine& out, std::string& error);
