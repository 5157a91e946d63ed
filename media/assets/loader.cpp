// The loader: every image of the program by its asset name, loaded at once, on schedule or on demand.
#include "media/assets/loader.hpp"

#include "engine/to_string.hpp"
#include "media/assets/zoom_cache.hpp"

// The zoom cache is defined before the loader so that it outlives the loader's images, which clear
// their copies from it as they are freed at exit.
ZoomCache _zcache;
Loader loader("");
Surf* particles[particle_image_count] = {};

Loader::Loader(std::string const& name) : name_(name) {}

Surf* Loader::schedule_surface(std::string const& name)
{
    scheduled_.insert(name);
    return get_surface_delayed(name);
}

Surf* Loader::get_surface_delayed(std::string const& name)
{
    std::unique_ptr<Surf>& s = images_[name];
    if (!s) s = std::make_unique<Surf>(name, nullptr);
    return s.get();
}

Surf* Loader::get_surface(std::string const& name)
{
    auto found = images_.find(name);
    if (found != images_.end()) return found->second.get();
    Surf* s = get_surface_delayed(name);
    s->load();
    return s;
}

void Loader::process_job()
{
    if (scheduled_.empty()) return;
    std::string const name = *scheduled_.begin();
    Surf* s = get_surface(name);
    scheduled_.erase(scheduled_.begin());
    s->load();
}

void Loader::save_loaded()
{
    saved_.clear();
    for (auto const& [name, s] : images_)
        if (Surf::ok(s.get())) saved_.push_front(name);
}

void Loader::unload()
{
    unload_particles();
    _zcache.clear();
    for (auto const& entry : images_) entry.second->unload();
}

void Loader::reload()
{
    for (std::string const& name : saved_) get_surface(name)->load();
    load_particles();
    saved_.clear();
}

void load_particles()
{
    for (int i = 0; i < particle_image_count; ++i)
        particles[i] = loader.schedule_surface(".i/game/particles/p" + Kt::util::to_string<int>(i) + ".png");
}

void unload_particles()
{
    for (Surf* s : particles)
        if (s) s->unload();
}
