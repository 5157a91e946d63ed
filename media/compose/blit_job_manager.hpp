// The compositor: redraws only the screen cells whose blit jobs differ from the previous frame's.
#pragma once

#include <SDL.h>

#include <list>
#include <vector>

#include "engine/rect.hpp"
#include "engine/vec2.hpp"
#include "media/compose/blit_job.hpp"
#include "media/compose/blit_job_effect.hpp"

// One cell of the grid, with the jobs that touch it in this frame and in the previous one, in
// insertion order. Cells point at jobs and own none.
struct DRect {
    Kt::Rect<int> rect;  // in screen pixels
    std::vector<BlitJob*> prev_jobs;
    // Filled by recalc_dirties, and only when the frame differs from the previous one.
    std::vector<BlitJob*> cur_jobs;
    bool dirty = true;
};

// One frame, in this order: tick; insert every job (insertion order is painting order); apply_effects;
// recalc_dirties; execute; SDL_UpdateRects with update_rects when it is not empty; flip.
// Whoever changes pixels behind the compositor's back calls clear between frames: a job is compared by
// its fields alone, and a frame whose jobs all equal the previous frame's draws nothing, so the pixels
// of a loaded picture must never change while it is shown (surf.hpp).
class BlitJobManager {
public:
    BlitJobManager() = default;
    ~BlitJobManager();
    BlitJobManager(BlitJobManager const&) = delete;
    BlitJobManager& operator=(BlitJobManager const&) = delete;

    // Forgets both frames and lays an n x n grid from the top-left corner of a screen of that size in
    // pixels, each cell (size.x / n) x (size.y / n); the pixels right of and below the grid are never
    // redrawn. With n = 0 the grid is empty and nothing is ever redrawn.
    void reset(Kt::Vec2<int> const& size, unsigned n);

    // Queues a copy of the job.
    void insert(BlitJob const& job);
    // Queues a job that is already a block of Kt::MemoryManager of sizeof(BlitJob), and takes it over;
    // null is ignored.
    void insert(BlitJob* job);

    // Advances the effects; inactive ones are deleted.
    void tick(unsigned now, unsigned dt);
    void apply_effects();
    // Applies one effect to every job of the frame; null is ignored.
    void apply_effect(BlitJobEffect* e);
    // Takes the effect over; null is ignored.
    void push_effect(BlitJobEffect* e);
    void clear_effects();

    // Finds the cells whose jobs changed and joins them, runs of a row first, then stacks of runs
    // over the same columns, into update_rects, dirty_rects and bbox. The cells a job touches are
    // worked out here, from the job as the effects left it.
    void recalc_dirties();
    // Replays the frame's jobs clipped to each changed rectangle, in insertion order; a job whose
    // destination misses the rectangle is passed over, as it would draw nothing there. The screen's
    // clip rectangle is left as the last changed rectangle set it.
    void execute(SDL_Surface* screen);
    // Ends the frame: its jobs become the previous frame's. After a frame equal to the previous one
    // the previous frame's jobs, equal by value, stay and this frame's are given back.
    void flip();
    // Forgets both frames, so that every cell that receives a job in the next frame is redrawn.
    void clear();

    // Rows from the top, each row's cells from the left.
    std::vector<std::vector<DRect>> const& grid() const { return grid_; }
    // This frame's jobs, in insertion order, and the previous frame's.
    std::vector<BlitJob*> const& jobs() const { return jobs_; }
    std::vector<BlitJob*> const& old_jobs() const { return old_jobs_; }

    std::vector<SDL_Rect> update_rects;    // this frame's changed rectangles, for SDL_UpdateRects
    Kt::Rect<int> bbox;                    // their bounding rectangle; 0 x 0 when there are none
    std::vector<Kt::Rect<int>> dirty_rects;  // the same rectangles, in the same order
    std::list<BlitJobEffect*> effects;       // owned

private:
    // A job and the block of cells it touches, columns [col0, col1] of rows [row0, row1] (none when a
    // last is below its first).
    struct Cover {
        BlitJob* job;
        int col0, col1, row0, row1;
    };
    static void release(std::vector<BlitJob*>& list);
    // Works out the cells of this frame's jobs, once a frame, after the effects.
    void cover_jobs();
    // Gives the cells' current lists this frame's jobs.
    void fill_cells();
    void mark(Cover const& c);
    void find_dirty_cells();
    void join_dirty_cells();

    std::vector<std::vector<DRect>> grid_;
    std::vector<BlitJob*> jobs_;      // this frame's, owned
    std::vector<BlitJob*> old_jobs_;  // the previous frame's, owned
    unsigned n_ = 0;  // cells per side
    int cell_w_ = 0;
    int cell_h_ = 0;
    std::vector<Cover> covers_;       // this frame's jobs with their cells, in order
    std::vector<Cover> prev_covers_;  // the previous frame's
    bool covered_ = false;     // covers_ holds this frame's jobs
    std::vector<unsigned char> marked_;  // by row * n_ + column: a cell whose list may have changed
    bool filled_ = false;      // the cells' current lists hold this frame's jobs
    bool repeated_ = false;    // this frame's jobs equal the previous frame's
    bool some_dirty_ = false;  // a cell's dirty flag is set
    // Kept from frame to frame for their capacity.
    std::vector<Kt::Rect<int>> strips_;
    std::vector<Kt::Rect<int>> merged_;
};

// The program's compositor.
extern BlitJobManager bjmgr;
