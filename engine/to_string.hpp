// Decimal text of a number, as a default-formatted output stream writes it.
#pragma once

#include <sstream>
#include <string>

namespace Kt::util {

template <typename T>
std::string to_string(T n)
{
    std::ostringstream out;
    out << n;
    return out.str();
}

}  // namespace Kt::util
