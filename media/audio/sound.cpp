// Sound effects: registered once by asset name, loaded from the resource pack, played on any free channel.
#include "media/audio/sound.hpp"

#include "engine/clamp01.hpp"
#include "engine/messages.hpp"
#include "media/assets/qdata.hpp"
#include "media/audio/audio_registry.hpp"
#include "media/audio/effect_decoder.hpp"
#include "media/audio/levels.hpp"
#include "media/audio/mixer_state.hpp"

#include <utility>

int Snd::_master_snd_vol = 128;
bool Snd::_disabled = false;

namespace {

// Created on first use and never destroyed, like the effects it holds.
AudioRegistry<Snd>& registry()
{
    static auto* r = new AudioRegistry<Snd>;
    return *r;
}

}  // namespace

Snd::Snd(std::string name, float volume) : name_(std::move(name)), volume_(Kt::clamp01(volume)) {}

Snd* Snd::snd_register(std::string const& name, float volume)
{
    return registry().enroll(name, [&] { return new Snd(name, volume); });
}

bool Snd::has_jobs()
{
    return registry().has_jobs();
}

void Snd::process_job()
{
    registry().process_job();
}

void Snd::set_master_volume(float f)
{
    _master_snd_vol = audio_master_level(f);
}

float Snd::master_volume()
{
    return float(_master_snd_vol) / 128.0f;
}

void Snd::set_enabled(bool on)
{
    _disabled = !on;
}

bool Snd::is_enabled()
{
    return !_disabled;
}

void Snd::play_once()
{
    play_loop(1);
}

void Snd::play_loop(int n)
{
    if (!chunk_ || n < 1) return;
    // The level stays on the chunk until its next play.
    Mix_VolumeChunk(chunk_, audio_mix_level(_master_snd_vol, volume_));
    // The mixer counts repeats after the first play; -1 when every channel is busy, which is silence.
    Mix_PlayChannelTimed(-1, chunk_, n - 1, -1);
}

void Snd::load()
{
    // Without a device the game goes on silent: nothing could be decoded for it.
    if (chunk_ || _disabled || !mixer_is_open()) return;
    QDataMiss miss;
    SDL_RWops* const rw = qdata_find(name_, &miss);
    // One the pack holds damaged is as bad as one it holds but that cannot be decoded.
    if (miss == QDataMiss::damaged) {
        Kt::end_with_failure("cannot decode the sound \"" + name_ + "\" in data/q.dat: " + qdata_damaged_text);
    }
    if (!rw) return;
    // The chunk is decoded at once; closing the stream frees the pack's copy.
    std::string why;
    chunk_ = decode_effect(rw, why);
    // The pack holds it, so it is damaged: as bad as a damaged image.
    if (!chunk_) Kt::end_with_failure("cannot decode the sound \"" + name_ + "\" in data/q.dat: " + why);
}

Snd* Snd::set_volume(float v)
{
    volume_ = Kt::clamp01(v);
    return this;
}
