// Sound effects: registered once by asset name, loaded from the resource pack, played on any free channel.
#pragma once

#include <SDL_mixer.h>

#include <string>

class Snd {
public:
    // The effect registered under `name` (its volume unchanged), or a new unloaded one whose volume
    // is clamped to 0.0-1.0 and which waits to be loaded.
    static Snd* snd_register(std::string const& name, float volume);
    static bool has_jobs();
    // Loads the next waiting effect, in byte-wise name order.
    static void process_job();

    // The master level of every effect: below 0 is 0, above 1.0 is full.
    static void set_master_volume(float f);
    static float master_volume();

    // Audio off is decided once, at start-up, before anything is registered.
    static void set_enabled(bool on);
    static bool is_enabled();

    static bool ok(Snd const* s) { return s && s->loaded(); }

    // Nothing happens while the effect is not loaded or no channel is free.
    void play_once();
    // Plays the effect n times; n below 1 plays nothing.
    void play_loop(int n);
    // Loads the effect now, unless it is loaded or audio is off. A missing asset, or any asset while
    // the device is not open, stays silent; one the pack holds that cannot be decoded ends the
    // program through Kt::end_with_failure.
    void load();
    bool loaded() const { return chunk_ != nullptr; }

    float volume() const { return volume_; }
    Snd* set_volume(float v);

private:
    Snd(std::string name, float volume);

    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    float volume_;

    static int _master_snd_vol;
    static bool _disabled;
};
