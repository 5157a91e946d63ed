// A frame's worth of blit jobs as the game screen queues them: a full-screen background, a board of
// 45 x 45 images and a few fills on the default 8 x 8 grid; for the still-frame test and the benchmark.
#pragma once

#include <memory>
#include <vector>

#include "media/compose/blit_job_manager.hpp"
#include "media/compose/tests/surfaces.hpp"

namespace compose_test {

class GameFrame {
public:
    static constexpr int sprites = 100;

    GameFrame()
        : background_(make_image("background", 1024, 768, [](int x, int y) { return pattern(x, y) | 0xFF; })),
          sprite_(make_image("sprite", 45, 45, pattern)),
          screen_(make_screen(1024, 768))
    {
        jobs_.push_back({Kt::BLIT_SURF, Kt::BLEND_ALPHA, background_.get(), Kt::Vec2<int>(0, 0), 0, 255});
        // 81 cells of a board and a column of buttons and marks beside it.
        for (int i = 0; i < sprites; ++i) {
            Kt::Vec2<int> const at = i < 81 ? Kt::Vec2<int>(40 + 72 * (i % 9), 70 + 72 * (i / 9))
                                             : Kt::Vec2<int>(720 + 60 * ((i - 81) % 5), 100 + 60 * ((i - 81) / 5));
            jobs_.push_back({Kt::BLIT_SURF, Kt::BLEND_ALPHA, sprite_.get(), at, 0, 255});
        }
        jobs_.push_back({Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, {0, 0, 1024, 24}, Kt::Color::black, 255});
        jobs_.push_back({Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, {0, 744, 1024, 24}, Kt::Color::black, 255});
        jobs_.push_back({Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, {700, 80, 300, 300}, Kt::Color::white, 40});
        manager_.reset({1024, 768}, 8);
    }
    ~GameFrame() { SDL_FreeSurface(screen_); }

    // One frame in the frame loop's order, the first sprite moved right by dx pixels.
    void draw(int dx = 0)
    {
        manager_.tick(0, 10);
        jobs_[1].r.x += dx;
        for (BlitJob const& j : jobs_) manager_.insert(j);
        jobs_[1].r.x -= dx;
        manager_.apply_effects();
        manager_.recalc_dirties();
        manager_.execute(screen_);
        manager_.flip();
    }

    BlitJobManager& manager() { return manager_; }
    std::size_t job_count() const { return jobs_.size(); }

private:
    std::unique_ptr<Surf> background_;
    std::unique_ptr<Surf> sprite_;
    SDL_Surface* screen_;
    std::vector<BlitJob> jobs_;
    BlitJobManager manager_;
};

}  // namespace compose_test
