// Effects that alter every blit job of a frame before the compositor compares and draws them.
#pragma once

#include "media/compose/blit_job.hpp"

class BlitJobEffect {
public:
    virtual ~BlitJobEffect() = default;
    virtual void operator()(BlitJob& job) = 0;
    virtual void tick(unsigned now, unsigned dt) = 0;
    // An inactive effect is deleted by the compositor at its next tick.
    virtual bool is_active() const = 0;
};

// Tweens the alpha intensity of every job from one value to another over a duration in ms.
class BlitJobTweenAiEffect : public BlitJobEffect {
public:
    BlitJobTweenAiEffect(unsigned char from, unsigned char to, unsigned duration);

    // A job at full intensity takes the current value; any other is weighted by it (ai x current / 256).
    void operator()(BlitJob& job) override;
    void tick(unsigned now, unsigned dt) override;
    bool is_active() const override { return elapsed < duration; }

    unsigned char from;
    unsigned char to;
    unsigned duration;
    unsigned elapsed = 0;
    unsigned current;
};
