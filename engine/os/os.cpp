// The host-independent operations of the platform interface.
#include "engine/os/os.hpp"

#include <cstdio>

namespace Kt {

// Builds shared operations from the virtual calls a platform supplies: a cached reading, renaming,
// nested folder creation and a first-match program search.
OS& OS::operator=(OS const& o)
{
    bpp_known_ = o.bpp_known_;
    bpp_ = o.bpp_;
    return *this;
}

OS::~OS() = default;

unsigned char OS::bpp_once()
{
    // A separate flag, because 0 is a possible reading and must be cached too.
    if (!bpp_known_) {
        bpp_ = bpp();
        bpp_known_ = true;
    }
    return bpp_;
}

bool OS::filepath_rename(std::string const& from, std::string const& to)
{
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

bool OS::filepath_mkdir_recursive(std::string const& p)
{
    if (p.empty()) return false;
    if (filepath_mkdir(p)) return true;
    std::string up = filepath_dirname(p);
    // With only /a present, /a/b/c first makes /a/b, then itself; an empty parent ends the
    // recursion.
    if (up.empty() || !filepath_mkdir_recursive(up)) return false;
    return filepath_mkdir(p);
}

bool OS::find_first_exe(std::vector<std::string> const& names, std::string& out)
{
    for (std::string const& n : names)
        if (find_exe(n, out)) return true;
    return false;
}

}  // namespace Kt
