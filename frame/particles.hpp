// The particle system: sparks that fly on a fixed path, fade and die, owned by an engine.
#pragma once

#include "engine/color.hpp"
#include "engine/vec2.hpp"
#include "media/compose/blit_job.hpp"

#include <SDL.h>

#include <cstddef>
#include <cstdio>

namespace Kt {

// Every particle, of whatever class, lives in a block of the small-block allocator of its own
// class's size and goes back there through the virtual deleting destructor.
class ParticleBase {
public:
    ParticleBase() = default;
    ParticleBase(ParticleBase const&) = delete;
    ParticleBase& operator=(ParticleBase const&) = delete;
    virtual ~ParticleBase();

    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n);

    virtual void tick(unsigned now, unsigned dt) = 0;
    // Not const: drawing computes and stores the position.
    virtual void display(SDL_Surface* screen) = 0;
    // The kinematics and the alive bit, big-endian, after the tag "ParticleBase"; life and age are
    // not stored. Each answers whether the whole record went through.
    virtual bool write(FILE* f) const;
    virtual bool read(FILE* f);

    ParticleBase* next = nullptr;  // the engine's list; owned by the engine
    unsigned life = 0;             // ms
    unsigned age = 0;              // ms since birth
    Vec2<int> p0;                  // position at birth, world units
    Vec2<int> v;                   // world units per second
    Vec2<int> a;                   // world units per second squared
    Vec2<int> pos;                 // where it was last drawn
    bool alive = true;
};

// A particle drawn as one of the particle images, centred on its position, with colour, alpha
// intensity and scale interpolated over its life.
class Particle : public ParticleBase {
public:
    Particle() = default;
    ~Particle() override;

    // Ages while alive; dies once its age passes its life.
    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) override;

    Color colour0 = Color(0xFFFFFFFFu);  // at birth
    Color colour1 = Color(0x000000FFu);  // at the end of life
    unsigned short image = 0;            // index into the particle images
    unsigned char alpha0 = 255;
    unsigned char alpha1 = 0;
    Vec2<int> scale0{2048, 2048};  // width and height factors in 1/2048
    Vec2<int> scale1{2048, 2048};
    BlitOp op = BLIT_SURF;
    BlendMode blend = BLEND_ALPHA;
};

// An emitter that emits nothing: its parameters are zeroed and never read.
class ParticleEmitter : public ParticleBase {
public:
    ParticleEmitter() = default;
    ~ParticleEmitter() override;
    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) override;
    bool write(FILE* f) const override;
    bool read(FILE* f) override;
    void start(unsigned now);

private:
    // Never read, but they give the emitter its size in the small-block allocator.
    [[maybe_unused]] unsigned rate_ = 0;
    [[maybe_unused]] unsigned started_ = 0;
    [[maybe_unused]] unsigned emitted_ = 0;
};

// Owns a list of particles; the newest is ticked and drawn first.
class ParticleEngine {
public:
    ParticleEngine() = default;
    ParticleEngine(ParticleEngine const&) = delete;
    ParticleEngine& operator=(ParticleEngine const&) = delete;
    virtual ~ParticleEngine();

    // Every particle, dead or alive (a dead one draws nothing).
    virtual void display(SDL_Surface* screen);
    // Ticks every particle, from the head, and deletes those that are dead.
    virtual void tick(unsigned now, unsigned dt);
    // Takes ownership; null is ignored.
    virtual void add(ParticleBase* p);
    virtual void clear();
    virtual bool empty() const;

    ParticleBase const* head() const { return head_; }

private:
    ParticleBase* head_ = nullptr;
};

}  // namespace Kt
