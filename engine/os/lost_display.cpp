// The end of the game when the X server goes away under it.
#include "engine/os/lost_display.hpp"

#include <X11/Xlib.h>

namespace Kt {

namespace {

void (*loss_hook)() = nullptr;
XIOErrorHandler handler_before = nullptr;

int on_io_error(Display* d)
{
    // Taken first: the hook runs once, even should it reach Xlib again.
    if (void (*const hook)() = loss_hook) {
        loss_hook = nullptr;
        hook();
    }
    // Xlib ends the process itself when a handler returns.
    return handler_before ? handler_before(d) : 0;
}

}  // namespace

void catch_lost_display(void (*at_loss)())
{
    loss_hook = at_loss;
    XIOErrorHandler const before = XSetIOErrorHandler(on_io_error);
    // Installed twice, the handler would call itself.
    if (before != on_io_error) handler_before = before;
}

}  // namespace Kt
