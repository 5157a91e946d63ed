// Music tracks: registered once by asset name and length, loaded from the resource pack when first played.
#include "media/audio/music.hpp"

#include "engine/messages.hpp"
#include "media/assets/qdata.hpp"
#include "media/audio/audio_registry.hpp"
#include "media/audio/mixer_state.hpp"
#include "media/audio/music_ctl.hpp"
#include "media/audio/sound.hpp"

namespace {

// Created on first use and never destroyed, like the tracks it holds.
AudioRegistry<Mus>& registry()
{
    static auto* r = new AudioRegistry<Mus>;
    return *r;
}

}  // namespace

Mus::Mus(std::string name, float volume, unsigned length)
    : name_(std::move(name)), volume_(volume), length_(length)
{
}

Mus* Mus::mus_register(std::string const& name, float volume, unsigned length)
{
    return registry().enroll(name, [&] { return new Mus(name, volume, length); });
}

bool Mus::has_jobs()
{
    return registry().has_jobs();
}

void Mus::process_job()
{
    registry().process_job();
}

void Mus::load()
{
    // A track that failed once is not tried again: the game goes on without it, said once.
    if (music_ || failed_ || !Snd::is_enabled() || !mixer_is_open()) return;
    QDataMiss miss;
    SDL_RWops* rw = qdata_find(name_, &miss);
    // A track decodes from its stream for as long as it is loaded, which is the rest of the run:
    // the stream and the pack's copy behind it stay open. Only a stream no track took is closed.
    if (rw) music_ = Mix_LoadMUS_RW(rw);
    if (music_) return;
    std::string const why = rw                            ? Mix_GetError()
                            : miss == QDataMiss::damaged ? qdata_damaged_text
                                                          : "data/q.dat does not hold it";
    if (rw) SDL_RWclose(rw);
    failed_ = true;
    Kt::say("cannot play the music \"" + name_ + "\" (" + why + "); the game goes on without it");
}

void Mus::play_once()
{
    MusicCtl::ctl()->play(this, 1, 0, 0);
}
