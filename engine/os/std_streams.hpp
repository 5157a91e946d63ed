// Standard streams that the program was started without.
#pragma once

namespace Kt {

// Opens /dev/null onto each of descriptors 0, 1 and 2 that is closed, as a launcher may leave them:
// the next file opened would take the number, and a message to stderr would then go into it (into
// the X connection, say). False when one stays closed.
bool open_closed_std_streams();

}  // namespace Kt
