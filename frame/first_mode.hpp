// The first video mode: the command line and the desktop over the stored full-screen setting.
#pragma once

#include "engine/video_mode.hpp"
#include "frame/command_line.hpp"

// The size rule of the first mode and of the full-screen switch: 1024 x 768, or 800 x 600 for a
// window on a desktop of known size no larger than 1024 x 768.
Kt::VideoMode window_fitting_mode(bool fullscreen);

// -w clears the stored full-screen setting, then -f sets it.
void apply_window_options(CommandLine const& cl, bool& fullscreen_setting);

// The mode start-up asks for. A wide desktop clears the full-screen setting and forces a window
// (a 4:3 picture stretched over it would be out of shape). The size follows the setting as it
// then stands; -f and a forced window decide full screen alone. Uses the display-mode manager, so
// SDL video must be started.
Kt::VideoMode first_video_mode(CommandLine const& cl, bool& fullscreen_setting);
