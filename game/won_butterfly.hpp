// The butterflies that rise over the celebration once its pictures have all been shown.
#pragma once

#include "engine/rand_gen.hpp"
#include "frame/sprite.hpp"

class Surf;

// Rises from below the world while swaying to each side, beating its wings, and starts a new flight
// from below once it has left the top.
class WonButterFly : public Sprite {
public:
    WonButterFly() = default;
    ~WonButterFly() override;

    // Wings, then the flight of the present moment; a butterfly with effectors only beats its wings.
    void tick(unsigned now, unsigned dt) override;
    // Picks one of the six kinds and its two wing pictures, loaded at once when needed.
    void load() override;
    using Sprite::load;

    // The butterflies' own generator: kinds and wing beats follow one sequence for the whole run,
    // from the same start in every run.
    static Kt::util::RandGen& _rg();

    static constexpr int kinds = 6;

    unsigned frame = 0;       // the wing picture shown, 0 or 1
    unsigned flap_ms = 0;     // until the wings change
    Surf* frames[2] = {nullptr, nullptr};  // not owned
    unsigned launch_time = 0;  // ms; 0: not launched yet
    int launch_x = 0;
    int launch_y = 0;
    float vertical_speed = 20.0f;  // world units per second, negative once flying: it rises
    float sway_rate = 20.0f;       // degrees per second
    float sway_amplitude = 20.0f;  // world units to each side
    int layer = 0;                 // 1 to 4, among the dialog's pictures

private:
    void launch(unsigned now);
};
