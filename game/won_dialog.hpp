// The celebration of a solved puzzle: pictures that fade in with bursts of sparks, then butterflies.
#pragma once

#include "engine/rect.hpp"
#include "frame/dialogs.hpp"
#include "frame/fade_sprite.hpp"
#include "frame/particles.hpp"
#include "game/particle_flash.hpp"
#include "game/won_butterfly.hpp"

#include <memory>
#include <vector>

// Stages, each beginning once the one before has ended: congratulations, the new star rank (only
// when the player beat the best rank of the difficulty), the hall of fame (only when the time
// entered the high-score table), and the end, where the button is enabled and the butterflies fly
// until the dialog is closed. Its one visible button is the confirm button; the cancel button and
// the background have no images. Escape, Space and Enter close it in any stage after the input
// guard, and so does the release of any mouse button in the last stage.
class WonDlg : public ConfirmDialog {
public:
    // The celebration's sparks are the board's.
    using WonParticle = ParticleFlash;

    WonDlg() = default;
    ~WonDlg() override;

    // Only while shown: the stage, the base, the pictures' fades, the butterflies, the sparks.
    void tick(unsigned now, unsigned dt) override;
    // Only while shown: the dimming, the stage's pictures and butterflies, the sparks.
    void display(SDL_Surface* screen) const override;
    bool proc_event(SDL_Event* ev) override;
    // Schedules the pictures and the button's image on l; the game screen calls it once at start-up
    // on a dialog it then throws away, and again on each dialog it shows.
    void load(Loader* l) override;
    // Lays the pictures out for the flags and begins the first stage.
    void show() override;
    void finish(bool r) override;

    // The stars picture shows rank stars (1 to 5) when new_rank is set.
    void show(bool high_score, bool new_rank, int rank);

    // Moves on to the next stage (there is no stage 2) and gives it its first tick.
    void _next_seq_level(unsigned now, unsigned dt);
    void _tick_0(unsigned now, unsigned dt);
    void _tick_1(unsigned now, unsigned dt);
    void _tick_3(unsigned now, unsigned dt);
    void _tick_4(unsigned now, unsigned dt);
    // The pictures of stages 1 and 3.
    void _display_1(SDL_Surface* screen) const;
    void _display_3(SDL_Surface* screen) const;

    static constexpr int butterfly_count = 30;
    static constexpr int last_stage = 4;

    std::unique_ptr<FadeInSprite> hall_of_fame;
    std::unique_ptr<FadeInSprite> new_rank_pic;
    std::unique_ptr<FadeInSprite> stars;
    std::unique_ptr<FadeInSprite> congrats;
    std::vector<std::unique_ptr<WonButterFly>> butterflies;  // in creation order
    bool high_score = false;
    bool new_rank = false;
    int rank = 0;
    unsigned stage_time = 0;  // ms in the current stage; 0 until its first tick
    int stage = -1;           // -1 until shown, then 0, 1, 3, 4
    mutable Kt::ParticleEngine sparks;  // drawing stores where each spark was
    bool congrats_burst_done = false;
    bool stars_burst_done = false;

private:
    void tick_stage(unsigned now, unsigned dt);
    // Starts the stage clock at a stage's first tick, and answers whether this is that tick.
    bool first_tick();
    // Moves on to the next stage once a later tick has run the stage clock past length.
    void end_after(unsigned now, unsigned dt, unsigned length);
    // The picture's burst, once its fade has started.
    void burst_once(FadeSprite const& picture, bool& done);
    // As many sparks as the effects quality allows, at random points of the picture.
    void burst(Sprite const& picture);
    void spark_in(Kt::Rect<int> const& r);
    // The pictures shown so far, the hall of fame with hall; with flying, the butterflies by layer
    // and the buttons.
    void display_pictures(SDL_Surface* screen, bool hall, bool flying) const;
    void display_butterflies(SDL_Surface* screen, int layer) const;
};
