// The program's command line.
#include "frame/command_line.hpp"

#include "engine/messages.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// strtol in base 0: decimal, "0x" hexadecimal or leading-zero octal, and nothing after the number.
bool parse_grid_count(char const* text, unsigned& out)
{
    errno = 0;
    char* end = nullptr;
    long const n = std::strtol(text, &end, 0);
    if (end == text || *end != '\0' || errno == ERANGE) return false;
    if (n < long(min_grid_count) || n > long(max_grid_count)) return false;
    out = unsigned(n);
    return true;
}

}  // namespace

bool parse_command_line(int argc, char** argv, CommandLine& out, std::string& error)
{
    // 0 makes glibc's getopt start afresh, so the command line can be read more than once.
    optind = 0;
    int c;
    // The leading colon keeps getopt quiet, which would name the program by its whole path, and
    // tells a missing argument (':') from an unknown letter ('?').
    while ((c = getopt(argc, argv, ":wfdhRr:pAPmG:")) != -1) {
        switch (c) {
        case 'w': out.window = true; break;
        case 'f': out.fullscreen = true; break;
        case 'd': out.hw_surface = true; break;
        case 'h': out.double_buf = true; break;
        case 'R': out.debug_rects = true; break;
        case 'r':
            if (!parse_grid_count(optarg, out.grid_count)) {
                error = "the grid count of -r must be a number from " + std::to_string(min_grid_count) +
                        " to " + std::to_string(max_grid_count) + ", not \"" + optarg + "\"";
                return false;
            }
            break;
        case 'p': break;
        case 'A': out.no_sound = true; break;
        case 'P': out.no_parachute = true; break;
        case 'm': out.measure = true; break;
        case 'G': std::sscanf(optarg, "%dx%dx%d", &out.geometry_w, &out.geometry_h, &out.geometry_depth); break;
        case ':':
            if (optopt == 'r') {
                error = "-r needs a grid count, a number from " + std::to_string(min_grid_count) + " to " +
                        std::to_string(max_grid_count);
                return false;
            }
            Kt::say(std::string("option requires an argument -- '") + char(optopt) + "'");
            break;
        default: Kt::say(std::string("invalid option -- '") + char(optopt) + "'"); break;
        }
    }
    return true;
}
