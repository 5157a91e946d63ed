// Display modes: the desktop's size, completion of a requested mode, and the one place that sets it.
#pragma once

#include <cstdint>
#include <ostream>

namespace Kt {

// Zero-initialised, it is the empty mode.
struct VideoMode {
    std::uint16_t w = 0;
    std::uint16_t h = 0;
    std::uint8_t bpp = 0;  // 0 lets SDL choose
    std::uint32_t flags = 0;
    bool is_fullscreen = false;
    bool is_resizable = false;
    float v_gamma_r = 0.0f;  // 0: no gamma set
    float v_gamma_g = 0.0f;
    float v_gamma_b = 0.0f;
};

std::ostream& operator<<(std::ostream& out, VideoMode const& m);

class Video {
public:
    // A zeroed record of the window's placement, kept for later use.
    struct Window {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    Video() = default;
    Video(Video const&) = delete;
    Video& operator=(Video const&) = delete;

    // The mode last set successfully; empty until then.
    VideoMode const& mode() const { return current_; }
    VideoMode const& desktop_mode() const { return _desktop_mode; }
    // The desktop's width is at least 1.4 times its height.
    bool is_widescreen() const;

    // The mode that set_recommended_mode asks SDL for: a missing size completed to 1024 x 768 or
    // 800 x 600, flags made from the full-screen and resizable flags alone, no gamma.
    static VideoMode recommended(VideoMode const& m);
    bool set_recommended_mode(VideoMode const& m);
    // Sets m as it stands; false (and the current mode unchanged) when SDL refuses it.
    bool set_mode_exactly(VideoMode const& m);

    Window* window();
    // Records the desktop's size once per process; later calls do nothing.
    void init();

    // The desktop's width and height, recorded before the first mode is set.
    static VideoMode _desktop_mode;

private:
    static bool desktop_recorded_;

    VideoMode current_{};
    Window* window_ = nullptr;
};

// The process-wide display-mode manager; the first call records the desktop's size, so make it
// after SDL video is started and before a mode is set.
Video* get_video();

}  // namespace Kt
