// The music controller: a queue of music jobs run one after another, each ticked in frame time.
#include "media/audio/music_ctl.hpp"

#include "media/audio/levels.hpp"
#include "media/audio/music.hpp"
#include "media/audio/sound.hpp"

#include <SDL_mixer.h>

namespace {

// Job times count frame time down to zero, never below.
void count_down(unsigned& left, unsigned dt)
{
    left = dt < left ? left - dt : 0;
}

}  // namespace

MusicCtl::PlayMusJob::PlayMusJob(Mus* m, int loops, unsigned fade_ms, unsigned pos_ms)
    : mus_(m), loops_(loops), fade_ms_(fade_ms), pos_ms_(pos_ms), remaining_(Mus::ok(m) ? m->length() : 0)
{
}

void MusicCtl::PlayMusJob::operator()()
{
    if (!Snd::is_enabled()) return;
    if (mus_) mus_->load();
    // A track that cannot be had keeps the job's first remaining time: 0 unless it was loaded then.
    if (!Mus::ok(mus_)) return;

    Mix_VolumeMusic(audio_mix_level(ctl()->master_, mus_->volume()));
    // A refused play is silence; the job still lasts its planned time.
    if (fade_ms_ == 0 && pos_ms_ == 0)
        Mix_PlayMusic(mus_->music(), loops_);
    else if (pos_ms_ != 0)
        Mix_FadeInMusicPos(mus_->music(), loops_, int(fade_ms_), pos_ms_ / 1000.0);
    else
        Mix_FadeInMusic(mus_->music(), loops_, int(fade_ms_));
    // Endless plays still end, after 2^32 - 1 ms (about 49.7 days) of frame time.
    remaining_ = loops_ < 0 ? 0xFFFFFFFFu : unsigned(loops_) * mus_->length() - pos_ms_;
}

void MusicCtl::PlayMusJob::tick(unsigned, unsigned dt)
{
    count_down(remaining_, dt);
}

void MusicCtl::FadeOutMusJob::operator()()
{
    if (Snd::is_enabled())
        Mix_FadeOutMusic(int(ms_));
    else
        ms_ = 0;  // nothing to wait for: the job ends at the next tick
}

void MusicCtl::FadeOutMusJob::tick(unsigned, unsigned dt)
{
    count_down(ms_, dt);
}

MusicCtl* MusicCtl::ctl()
{
    static auto* controller = new MusicCtl;
    return controller;
}

void MusicCtl::tick(unsigned now, unsigned dt)
{
    if (queue_.empty()) return;
    MusJob& front = *queue_.front();
    if (front.alive()) front.tick(now, dt);
    // At most one job ends and one starts per frame.
    if (front.alive()) return;
    queue_.pop_front();
    if (!queue_.empty()) (*queue_.front())();
}

void MusicCtl::play(Mus* m, int loops, unsigned fade_ms, unsigned pos_ms)
{
    q_push(new PlayMusJob(m, loops, fade_ms == default_ms ? fade_in_ms_ : fade_ms, pos_ms));
}

void MusicCtl::play_loop(Mus* m, unsigned fade_ms)
{
    play(m, -1, fade_ms, 0);
}

void MusicCtl::fade_out(unsigned ms)
{
    clear();
    q_push(new FadeOutMusJob(ms == default_ms ? fade_out_ms_ : ms));
}

void MusicCtl::clear()
{
    while (!queue_.empty()) queue_.pop_front();
}

void MusicCtl::q_push(MusJob* job)
{
    if (!job) return;
    queue_.emplace_back(job);
    if (queue_.size() == 1) (*queue_.front())();
}

void MusicCtl::set_master_volume(float f)
{
    master_ = audio_master_level(f);
    if (Snd::is_enabled()) Mix_VolumeMusic(master_);
}
