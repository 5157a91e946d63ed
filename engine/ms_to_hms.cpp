// Clock time of a count of milliseconds as hh:mm:ss (hours unbounded, milliseconds dropped).
#include "engine/ms_to_hms.hpp"

#include <iomanip>
#include <sstream>

namespace Kt::util {

MS_TO_HMS::operator std::string() const
{
    std::ostringstream out;
    out << *this;
    return out.str();
}

std::ostream& operator<<(std::ostream& out, MS_TO_HMS const& t)
{
    std::ios_base::fmtflags saved = out.flags();
    out << std::dec << std::right << std::setfill('0')
        << std::setw(2) << t.ms / 3600000u << ':'
        << std::setw(2) << (t.ms % 3600000u) / 60000u << ':'
        << std::setw(2) << (t.ms % 60000u) / 1000u;
    out.flags(saved);
    return out;
}

}  // namespace Kt::util
