// Sprite effectors: small time-driven animations that a sprite owns and ticks.
#pragma once

#include "engine/vec2.hpp"

#include <list>

class Sprite;

class SpriteEffector {
public:
    explicit SpriteEffector(Sprite* target) : target_(target) {}
    SpriteEffector(SpriteEffector const&) = delete;
    SpriteEffector& operator=(SpriteEffector const&) = delete;
    virtual ~SpriteEffector();

    virtual bool is_done() const { return done_; }
    // Done at once: the sprite drops it on its next tick without it moving the sprite further.
    virtual void cancel() { done_ = true; }
    virtual void tick(unsigned now, unsigned dt) = 0;

protected:
    Sprite* target_;  // not owned
    bool done_ = false;
};

// A pure wait: done once more than its duration has passed.
class NullEffector : public SpriteEffector {
public:
    explicit NullEffector(unsigned duration) : SpriteEffector(nullptr), duration_(duration) {}
    void tick(unsigned now, unsigned dt) override;

private:
    unsigned elapsed_ = 0;
    unsigned duration_;
};

// A straight move of the target to a point over a duration.
class MoveToEffector : public SpriteEffector {
public:
    MoveToEffector(Sprite* target, Kt::Vec2<int> destination, unsigned duration);
    void tick(unsigned now, unsigned dt) override;

    // Some time has passed and the target is no longer where the move began.
    bool has_moved_yet() const;

private:
    Kt::Vec2<int> start_;
    Kt::Vec2<int> destination_;
    unsigned elapsed_ = 0;
    unsigned duration_;
};

// Runs its effectors one after another, each from the tick after its predecessor finished.
class ChainedEffector : public SpriteEffector {
public:
    // Either effector may be null; both are owned.
    ChainedEffector(Sprite* target, SpriteEffector* first, SpriteEffector* second);
    ~ChainedEffector() override;
    void tick(unsigned now, unsigned dt) override;
    // Appends e to the chain and takes ownership; null is ignored.
    virtual void add_eff(SpriteEffector* e);

    std::list<SpriteEffector*> const& effectors() const { return effectors_; }

private:
    std::list<SpriteEffector*> effectors_;
};

// Whether an effector of a sprite has moved it: the stored answer when one has, its negation
// when none has.
class IfHasMovedYet {
public:
    explicit IfHasMovedYet(bool when_moved) : when_moved_(when_moved) {}
    bool operator()(Sprite const* sprite) const;

private:
    bool when_moved_;
};
