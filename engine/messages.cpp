// What the program says on stderr, and its one way to end on a failure it cannot go on from.
#include "engine/messages.hpp"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace Kt {

namespace {

void (*failure_shutdown)() = nullptr;

}  // namespace

void say(std::string const& message)
{
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);) std::fprintf(stderr, "%s: %s\n", program_name, line.c_str());
}

void set_failure_shutdown(void (*shutdown)()) { failure_shutdown = shutdown; }

void end_with_failure(std::string const& message)
{
    say(message);
    // Taken first: a failure during the shutdown itself must not run it again.
    if (void (*const shutdown)() = failure_shutdown) {
        failure_shutdown = nullptr;
        shutdown();
    }
    std::exit(1);
}

}  // namespace Kt
