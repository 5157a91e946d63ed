// The music controller: a queue of music jobs run one after another, each ticked in frame time.
#pragma once

#include <deque>
#include <memory>

class Mus;

class MusicCtl {
public:
    // Passed as a fade time: the controller's default for that kind of fade.
    static constexpr unsigned default_ms = 0xFFFFFFFF;

    class MusJob {
    public:
        virtual ~MusJob() = default;
        // Starts the job; it is then ticked once a frame while alive.
        virtual void operator()() = 0;
        virtual bool alive() const = 0;
        virtual void tick(unsigned now, unsigned dt) = 0;
    };

    // Plays a track (loading it first when needed) and lasts for its planned playing time.
    class PlayMusJob : public MusJob {
    public:
        // loops -1 is endless; fade_ms 0 is no fade-in; pos_ms 0 is the beginning and must not
        // exceed loops times the track's length.
        PlayMusJob(Mus* m, int loops, unsigned fade_ms, unsigned pos_ms);
        void operator()() override;
        bool alive() const override { return remaining_ != 0; }
        void tick(unsigned now, unsigned dt) override;

    private:
        Mus* mus_;
        int loops_;
        unsigned fade_ms_;
        unsigned pos_ms_;
        unsigned remaining_;
    };

    // Fades the music out and lasts for the fade.
    class FadeOutMusJob : public MusJob {
    public:
        explicit FadeOutMusJob(unsigned ms) : ms_(ms) {}
        void operator()() override;
        bool alive() const override { return ms_ != 0; }
        void tick(unsigned now, unsigned dt) override;

    private:
        unsigned ms_;
    };

    // The one controller, made on first use and never destroyed.
    static MusicCtl* ctl();

    // Once a frame: ticks the front job; when it is over, drops it and starts the next one.
    void tick(unsigned now, unsigned dt);
    void play(Mus* m, int loops, unsigned fade_ms, unsigned pos_ms);
    void play_loop(Mus* m, unsigned fade_ms);
    // Drops every queued job and fades out what plays, at once.
    void fade_out(unsigned ms);
    // Drops every queued job; what plays goes on playing.
    void clear();
    // Takes ownership of the job (null is ignored) and starts it when it is the only one queued.
    void q_push(MusJob* job);

    // Applies to what plays now at once, without its track's own volume; the next track start
    // applies both again.
    void set_master_volume(float f);
    float master_volume() const { return float(master_) / 128.0f; }

private:
    MusicCtl() = default;

    int master_ = 128;
    unsigned fade_out_ms_ = 500;
    unsigned fade_in_ms_ = 1000;
    std::deque<std::unique_ptr<MusJob>> queue_;
};
