// What the program tells the person who started it, on stderr, in its own name.
#include "frame/program_messages.hpp"

#include <cstdio>
#include <sstream>

void tell(std::string const& what)
{
    std::istringstream lines(what);
    for (std::string line; std::getline(lines, line);) std::fprintf(stderr, "%s: %s\n", program_name, line.c_str());
}
