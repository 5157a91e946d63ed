// Small string helpers of the engine.
#include "engine/util.hpp"

#include <cctype>
#include <climits>
#include <cstring>

namespace Kt::util {

namespace {

// toupper is defined only for unsigned char values and EOF.
int upper(int c) { return (c >= 0 && c <= UCHAR_MAX) ? std::toupper(c) : c; }

}  // namespace

bool starts_with(std::string const& s, std::string const& prefix)
{
    // The length test refuses a prefix longer than s at once. An empty prefix compares zero
    // characters and so matches.
    return prefix.size() <= s.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool ends_with(std::string const& s, std::string const& suffix)
{
    // The length test must come first: sizes are unsigned, so for "at" and ".dat" the start 2 - 4
    // would wrap to a huge position and compare() would throw.
    return suffix.size() <= s.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool eq_nocase(int a, int b) { return upper(a) == upper(b); }

bool eq_nocase(std::string const& a, std::string const& b)
{
    // Equal lengths also keep b[i] within range in the loop below.
    if (a.size() != b.size()) return false;
    // Each char is made unsigned before the call. A signed E9 would arrive as -23 and upper()
    // would return it unfolded.
    for (std::string::size_type i = 0; i < a.size(); ++i)
        if (!eq_nocase(static_cast<unsigned char>(a[i]), static_cast<unsigned char>(b[i]))) return false;
    return true;
}

char* dupc_str(std::string const& s)
{
    // One extra byte holds the terminator. Copying by length rather than up to the first zero
    // keeps zeros inside the string.
    char* copy = new char[s.size() + 1];
    std::memcpy(copy, s.c_str(), s.size() + 1);
    return copy;
}

std::vector<std::string> mkvec(std::string const& a) { return {a}; }
std::vector<std::string> mkvec(std::string const& a, std::string const& b) { return {a, b}; }
std::vector<std::string> mkvec(std::string const& a, std::string const& b, std::string const& c)
{
    return {a, b, c};
}
std::vector<std::string> mkvec(std::string const& a, std::string const& b, std::string const& c,
                               std::string const& d)
{
    return {a, b, c, d};
}

}  // namespace Kt::util
