// The end of the game when the X server goes away under it.
#pragma once

namespace Kt {

// When Xlib finds the connection to the X server broken, runs at_loss once and then the handler that
// was in place (SDL's, which ends the process through Xlib's own with status 1). at_loss must make
// no X call: the connection is gone. Call it once the video driver has opened its display.
void catch_lost_display(void (*at_loss)());

}  // namespace Kt
