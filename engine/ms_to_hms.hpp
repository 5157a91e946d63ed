// Clock time of a count of milliseconds as hh:mm:ss (hours unbounded, milliseconds dropped).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace Kt::util {

struct MS_TO_HMS {
    explicit MS_TO_HMS(std::uint32_t milliseconds) : ms(milliseconds) {}
    operator std::string() const;

    std::uint32_t ms;
};

// Each part at least two digits; the stream's format flags are restored, its fill left at '0'.
std::ostream& operator<<(std::ostream& out, MS_TO_HMS const& t);

}  // namespace Kt::util
