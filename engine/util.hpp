// Small string helpers of the engine.
#pragma once

#include <string>
#include <vector>

namespace Kt::util {

// Exact prefix and suffix tests; an empty part always matches, a part longer than s never does.
bool starts_with(std::string const& s, std::string const& prefix);
bool ends_with(std::string const& s, std::string const& suffix);

// Equal under toupper; codes outside the character range compare as they are.
bool eq_nocase(int a, int b);
bool eq_nocase(std::string const& a, std::string const& b);

// A new zero-terminated copy of s, to be released with delete[].
char* dupc_str(std::string const& s);

std::vector<std::string> mkvec(std::string const& a);
std::vector<std::string> mkvec(std::string const& a, std::string const& b);
std::vector<std::string> mkvec(std::string const& a, std::string const& b, std::string const& c);
std::vector<std::string> mkvec(std::string const& a, std::string const& b, std::string const& c,
                               std::string const& d);

}  // namespace Kt::util
