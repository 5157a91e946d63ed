// The compositor: redraws only the screen cells whose blit jobs differ from the previous frame's.
#include "media/compose/blit_job_manager.hpp"

#include <algorithm>
#include <new>

#include "engine/memory_manager.hpp"
#include "media/compose/sdl_rect.hpp"

BlitJobManager bjmgr;

namespace {

Kt::Rect<int> bounds(Kt::Rect<int> const& a, Kt::Rect<int> const& b)
{
    int const x = std::min(a.x, b.x);
    int const y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// a / b rounded down, for b > 0.
long long floor_div(long long a, long long b) { return a / b - (a % b < 0); }

struct Span {
    int first, last;  // none when last < first
};

// The cells of one axis, n of them laid from 0 and each size long, that the span of len from pos
// overlaps by the signed comparisons pos < cell + size and cell < pos + len.
Span covered(int pos, int len, int size, unsigned n)
{
    long long const end = static_cast<long long>(pos) + len;
    if (size > 0) {
        long long const first = std::max(0LL, floor_div(pos, size));
        long long const last = std::min<long long>(n - 1LL, floor_div(end - 1, size));
        return {int(std::min<long long>(first, n)), int(std::max(last, -1LL))};
    }
    // Cells without width, of a screen smaller than the grid, all lie at 0: none or every one.
    Span s{0, -1};
    for (unsigned k = 0; k < n; ++k) {
        long long const cell = static_cast<long long>(k) * size;
        if (pos < cell + size && cell < end) {
            if (s.last < s.first) s.first = int(k);
            s.last = int(k);
        }
    }
    return s;
}

// Whether any of the job's pixels could fall inside the clip rectangle: each routine draws inside
// the destination that the job hands it.
bool reaches(BlitJob const& job, SDL_Rect const& clip)
{
    SDL_Rect const d = to_sdl(job.r);
    return d.x < clip.x + clip.w && clip.x < d.x + d.w && d.y < clip.y + clip.h && clip.y < d.y + d.h;
}

}  // namespace

BlitJobManager::~BlitJobManager()
{
    clear();
    clear_effects();
}

void BlitJobManager::reset(Kt::Vec2<int> const& size, unsigned n)
{
    clear();
    grid_.resize(n);
    // Unsigned division, as the grid is laid from the sizes in whole pixels.
    int const w = n ? int(unsigned(size.x) / n) : 0;
    int const h = n ? int(unsigned(size.y) / n) : 0;
    n_ = n;
    cell_w_ = w;
    cell_h_ = h;
    marked_.assign(std::size_t(n) * n, 0);
    some_dirty_ = true;  // as every new cell is
    for (unsigned i = 0; i < n; ++i) {
        grid_[i].resize(n);
        for (unsigned j = 0; j < n; ++j) grid_[i][j].rect = {int(j) * w, int(i) * h, w, h};
    }
}

void BlitJobManager::insert(BlitJob const& job)
{
    insert(new (Kt::MemoryManager::alloc_bytes(sizeof(BlitJob))) BlitJob(job));
}

void BlitJobManager::insert(BlitJob* job)
{
    if (!job) return;
    jobs_.push_back(job);
}

void BlitJobManager::cover_jobs()
{
    if (covered_) return;
    // After the effects, which may change any field of a job: cells worked out at insertion would list
    // a moved or resized job where it no longer draws, and miss where it does.
    for (BlitJob* job : jobs_) {
        Span const cols = covered(job->r.x, job->r.w, cell_w_, n_);
        Span const rows = covered(job->r.y, job->r.h, cell_h_, n_);
        covers_.push_back({job, cols.first, cols.last, rows.first, rows.last});
    }
    covered_ = true;
}

void BlitJobManager::fill_cells()
{
    for (Cover const& c : covers_)
        for (int i = c.row0; i <= c.row1; ++i)
            for (int j = c.col0; j <= c.col1; ++j) grid_[i][j].cur_jobs.push_back(c.job);
    filled_ = true;
}

void BlitJobManager::mark(Cover const& c)
{
    for (int i = c.row0; i <= c.row1; ++i)
        for (int j = c.col0; j <= c.col1; ++j) marked_[std::size_t(i) * n_ + j] = 1;
}

void BlitJobManager::tick(unsigned now, unsigned dt)
{
    for (auto it = effects.begin(); it != effects.end();) {
        if ((*it)->is_active()) {
            (*it)->tick(now, dt);
            ++it;
        } else {
            delete *it;
            it = effects.erase(it);
        }
    }
}

void BlitJobManager::apply_effects()
{
    for (BlitJobEffect* e : effects) apply_effect(e);
}

void BlitJobManager::apply_effect(BlitJobEffect* e)
{
    if (!e) return;
    for (BlitJob* job : jobs_) (*e)(*job);
}

void BlitJobManager::push_effect(BlitJobEffect* e)
{
    if (e) effects.push_back(e);
}

void BlitJobManager::clear_effects()
{
    for (BlitJobEffect* e : effects) delete e;
    effects.clear();
}

void BlitJobManager::recalc_dirties()
{
    find_dirty_cells();
    join_dirty_cells();
}

void BlitJobManager::find_dirty_cells()
{
    // The jobs that both frames begin and end with, equal in every field, give equal lists to the cells
    // that only they reach; so only the cells of the jobs between them are compared. The cells follow
    // from a job's rectangle on a grid that only reset changes, and reset forgets the previous frame, so
    // the jobs alone tell whether the frames are alike.
    std::size_t const cur = jobs_.size();
    std::size_t const prev = prev_covers_.size();
    auto const same = [&](std::size_t i, std::size_t k) { return *jobs_[i] == *prev_covers_[k].job; };
    std::size_t head = 0;
    while (head < cur && head < prev && same(head, head)) ++head;
    std::size_t tail = 0;
    while (head + tail < cur && head + tail < prev && same(cur - 1 - tail, prev - 1 - tail)) ++tail;

    repeated_ = head == cur && head == prev;
    if (repeated_) {
        // Every cell's list would equal its previous one, so none is filled.
        if (some_dirty_)
            for (auto& row : grid_)
                for (DRect& cell : row) cell.dirty = false;
        some_dirty_ = false;
        return;
    }

    cover_jobs();
    fill_cells();
    for (std::size_t i = head; i + tail < cur; ++i) mark(covers_[i]);
    for (std::size_t i = head; i + tail < prev; ++i) mark(prev_covers_[i]);
    some_dirty_ = false;
    for (unsigned i = 0; i < n_; ++i)
        for (unsigned j = 0; j < n_; ++j) {
            DRect& cell = grid_[i][j];
            unsigned char& marked = marked_[std::size_t(i) * n_ + j];
            cell.dirty = marked && !(cell.cur_jobs == cell.prev_jobs);
            some_dirty_ = some_dirty_ || cell.dirty;
            marked = 0;
        }
}

void BlitJobManager::join_dirty_cells()
{
    strips_.clear();
    merged_.clear();
    // A still frame leaves the cells alone.
    if (some_dirty_)
        for (auto& row : grid_) {
            bool left_dirty = false;
            for (DRect& cell : row) {
                if (cell.dirty) {
                    if (left_dirty)
                        strips_.back().w += cell.rect.w;
                    else
                        strips_.push_back(cell.rect);
                }
                left_dirty = cell.dirty;
            }
        }

    for (Kt::Rect<int> const& s : strips_) {
        auto above = std::find_if(merged_.begin(), merged_.end(), [&s](Kt::Rect<int> const& m) {
            return m.x == s.x && m.w == s.w && m.y + m.h == s.y;
        });
        if (above != merged_.end())
            *above = bounds(*above, s);
        else
            merged_.push_back(s);
    }

    update_rects.clear();
    for (std::size_t i = 0; i < merged_.size(); ++i) {
        update_rects.push_back(to_sdl(merged_[i]));
        bbox = i == 0 ? merged_[i] : bounds(bbox, merged_[i]);
        dirty_rects.push_back(merged_[i]);
    }
}

void BlitJobManager::execute(SDL_Surface* screen)
{
    for (Kt::Rect<int> const& r : dirty_rects) {
        SDL_Rect clip = to_sdl(r);
        SDL_SetClipRect(screen, &clip);
        for (BlitJob const* job : jobs_)
            if (reaches(*job, screen->clip_rect)) job->execute(screen);
    }
}

void BlitJobManager::flip()
{
    if (repeated_) {
        // The previous frame's jobs, lists and covers, equal to this frame's, stand for them.
        release(jobs_);
    } else {
        cover_jobs();
        if (!filled_) fill_cells();
        for (auto& row : grid_)
            for (DRect& cell : row) {
                // A swap keeps both lists' capacity, so that a steady frame allocates nothing.
                std::swap(cell.prev_jobs, cell.cur_jobs);
                cell.cur_jobs.clear();
            }
        std::swap(prev_covers_, covers_);
        covers_.clear();
        release(old_jobs_);
        std::swap(old_jobs_, jobs_);
    }
    repeated_ = filled_ = covered_ = false;
    update_rects.clear();
    bbox = {};
    dirty_rects.clear();
}

void BlitJobManager::clear()
{
    update_rects.clear();
    for (auto& row : grid_)
        for (DRect& cell : row) {
            cell.prev_jobs.clear();
            cell.cur_jobs.clear();
        }
    covers_.clear();
    prev_covers_.clear();
    repeated_ = filled_ = covered_ = false;
    release(jobs_);
    release(old_jobs_);
    bbox = {};
    dirty_rects.clear();
}

void BlitJobManager::release(std::vector<BlitJob*>& list)
{
    for (BlitJob* job : list) {
        job->~BlitJob();
        Kt::MemoryManager::delete_bytes(job, sizeof(BlitJob));
    }
    list.clear();
}
