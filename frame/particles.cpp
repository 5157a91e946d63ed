// The particle system.
#include "frame/particles.hpp"

#include "engine/clamp01.hpp"
#include "engine/io/file_io.hpp"
#include "engine/memory_manager.hpp"
#include "engine/rect.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/assets/surf.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <cmath>
#include <cstdint>
#include <string>

namespace Kt {

namespace {

char const particle_tag[] = "ParticleBase";

// floor(k0 + (k1 - k0) t), the difference taken in integers.
unsigned lerp_floor(unsigned k0, unsigned k1, float t)
{
    return unsigned(std::floor(float(k0) + float(int(k1) - int(k0)) * t));
}

// p0 + v s + a s^2 / 2 with s the age in seconds. Kept in 64 bits: the acceleration term leaves
// 32 bits for large accelerations and long lives.
int position_at(int p0, int v, int a, unsigned age)
{
    std::int64_t const vt = std::int64_t(float(v) * (float(age) * 1000.0f));
    std::int64_t const at = std::int64_t(a) * age * age / 2;
    return p0 + int((vt + at) / 1000000);
}

}  // namespace

ParticleBase::~ParticleBase() = default;

void* ParticleBase::operator new(std::size_t n) { return MemoryManager::alloc_bytes(n); }

void ParticleBase::operator delete(void* p, std::size_t n) { MemoryManager::delete_bytes(p, n); }

bool ParticleBase::write(FILE* f) const
{
    bool ok = io::write_string(f, particle_tag) > 0;
    ok = io::write_vec2(f, p0) == 1 && ok;
    ok = io::write_vec2(f, v) == 1 && ok;
    ok = io::write_vec2(f, a) == 1 && ok;
    ok = io::write_vec2(f, pos) == 1 && ok;
    ok = io::write_ui8(f, alive ? 1 : 0) == 1 && ok;
    return ok;
}

bool ParticleBase::read(FILE* f)
{
    io::read_string(f);
    io::read_vec2(f, p0);
    io::read_vec2(f, v);
    io::read_vec2(f, a);
    io::read_vec2(f, pos);
    alive = io::read_ui8(f) != 0;
    // A short record reads as zeros; the end-of-file flag tells it from a whole one.
    return !std::ferror(f) && !std::feof(f);
}

Particle::~Particle() = default;

void Particle::tick(unsigned, unsigned dt)
{
    if (!alive) return;
    age += dt;
    if (age > life) alive = false;
}

void Particle::display(SDL_Surface*)
{
    if (!alive || image >= particle_image_count) return;
    Surf* const surf = particles[image];
    if (!Surf::ok(surf)) return;

    // A particle without a life is at its end from birth.
    float const t = life ? float(age) / float(life) : 1.0f;
    float const tc = clamp01(t);

    Color const cl(lerp_floor(colour0.r(), colour1.r(), tc), lerp_floor(colour0.g(), colour1.g(), tc),
                   lerp_floor(colour0.b(), colour1.b(), tc), lerp_floor(colour0.a(), colour1.a(), tc));
    auto const ai = static_cast<unsigned char>(lerp_floor(alpha0, alpha1, tc) & 0xFFu);

    pos.x = position_at(p0.x, v.x, a.x, age);
    pos.y = position_at(p0.y, v.y, a.y, age);

    int const sx = int(float(scale0.x) + float(scale1.x - scale0.x) * t);
    int const sy = int(float(scale0.y) + float(scale1.y - scale0.y) * t);
    int const w = sx * surf->world_w();
    int const h = sy * surf->world_h();
    Rect<int> const world(pos.x - w / 4096, pos.y - h / 4096, w / 2048, h / 2048);
    bjmgr.insert(BlitJob(op, blend, surf, ScreenHacks::world_to_screen(world), cl, ai));
}

ParticleEmitter::~ParticleEmitter() = default;
void ParticleEmitter::tick(unsigned, unsigned) {}
void ParticleEmitter::display(SDL_Surface*) {}
bool ParticleEmitter::write(FILE* f) const { return ParticleBase::write(f); }
bool ParticleEmitter::read(FILE* f) { return ParticleBase::read(f); }
void ParticleEmitter::start(unsigned) {}

ParticleEngine::~ParticleEngine() { clear(); }

void ParticleEngine::display(SDL_Surface* screen)
{
    for (ParticleBase* p = head_; p; p = p->next) p->display(screen);
}

void ParticleEngine::tick(unsigned now, unsigned dt)
{
    // One walk of the list, which the frame's drawing has mostly pushed out of the cache: a particle's
    // tick concerns it alone, so each dead one can go as soon as it has been ticked.
    for (ParticleBase** link = &head_; *link;) {
        ParticleBase* const p = *link;
        p->tick(now, dt);
        if (p->alive) {
            link = &p->next;
        } else {
            *link = p->next;
            delete p;
        }
    }
}

void ParticleEngine::add(ParticleBase* p)
{
    if (!p) return;
    p->next = head_;
    head_ = p;
}

void ParticleEngine::clear()
{
    while (head_) {
        ParticleBase* const p = head_;
        head_ = p->next;
        delete p;
    }
}

bool ParticleEngine::empty() const { return head_ == nullptr; }

}  // namespace Kt
