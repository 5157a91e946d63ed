// The links to the upper layers' screens.
#include "frame/screen_links.hpp"

ScreenLinks& screen_links()
{
    static ScreenLinks links;
    return links;
}
