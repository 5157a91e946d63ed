// The loader: every image of the program by its asset name, loaded at once, on schedule or on demand.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "media/assets/surf.hpp"

// Names are compared byte for byte: an image is always asked for by the same name, with its leading
// dot (".i/game/grid.png"). The loader makes every Surf and keeps it as long as the loader lives.
class Loader {
public:
    explicit Loader(std::string const& name);

    // Queues the name for process_job (once; a loaded image is accepted too) and returns its Surf.
    Surf* schedule_surface(std::string const& name);
    // The Surf of that name, registered unloaded when new; loads and schedules nothing.
    Surf* get_surface_delayed(std::string const& name);
    // The Surf of that name; a new one is loaded before it is returned, a registered one is returned
    // as it is, loaded or not.
    Surf* get_surface(std::string const& name);

    // Names remain scheduled.
    bool has_jobs() const { return !scheduled_.empty(); }
    // Loads the scheduled image of the smallest name and unschedules it; at most one image per call.
    void process_job();

    // Around a change of resolution: save_loaded, unload, the new mode and screen view, reload.
    // Remembers which images are loaded.
    void save_loaded();
    // Frees every image (and every zoomed copy); the Surf objects stay.
    void unload();
    // Loads again, rescaled for the current screen, the images that save_loaded remembered.
    void reload();

    std::string const& name() const { return name_; }

private:
    std::string name_;
    std::map<std::string, std::unique_ptr<Surf>> images_;
    // Descending name order, so that reload loads the largest name first.
    std::list<std::string> saved_;
    std::set<std::string> scheduled_;
};

// The program's loader, used by everything that needs an image.
extern Loader loader;

// The twelve particle images ".i/game/particles/p0.png" to "p11.png", by index; null until
// load_particles first runs.
constexpr int particle_image_count = 12;
extern Surf* particles[particle_image_count];

// Schedules the particle images on loader, p0 first, and fills the table.
void load_particles();
// Frees the particle images that the table holds.
void unload_particles();
