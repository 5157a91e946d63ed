// Music tracks: registered once by asset name and length, loaded from the resource pack when first played.
#pragma once

#include <SDL_mixer.h>

#include <string>

class Mus {
public:
    // The track registered under `name`, unchanged, or a new unloaded one. `length` (ms) plans how
    // long the controller lets a play of it last.
    static Mus* mus_register(std::string const& name, float volume, unsigned length);
    static bool has_jobs();
    static void process_job();

    static bool ok(Mus const* m) { return m && m->loaded(); }

    // Loads the track now, unless it is loaded, audio is off or the device is not open. A missing or
    // damaged track stays silent for the rest of the run and says so once on stderr.
    void load();
    bool loaded() const { return music_ != nullptr; }
    // Queues one play of the track from its beginning, without a fade.
    void play_once();

    Mix_Music* music() const { return music_; }
    float volume() const { return volume_; }
    unsigned length() const { return length_; }

private:
    Mus(std::string name, float volume, unsigned length);

    std::string name_;
    Mix_Music* music_ = nullptr;
    bool failed_ = false;
    float volume_;
    unsigned length_;
};
