// SIGHUP taken as a request to end the program normally, as SDL takes SIGINT and SIGTERM.
#pragma once

namespace Kt {

// From now on a SIGHUP (the terminal closed, the session ended) only marks the request, which the
// frame loop then answers as a quit. A SIGHUP ignored when the program started (nohup) stays ignored.
void catch_hangup();

// Whether a SIGHUP has come since catch_hangup.
bool hangup_asked();

}  // namespace Kt
