// The compositor: redraws only the screen cells whose blit jobs differ from the previous frame's.
#include "media/compose/blit_job_manager.hpp"

#include <algorithm>
#include <new>

#include "engine/memory_manager.hpp"

BlitJobManager bjmgr;

namespace {

SDL_Rect to_sdl(Kt::Rect<int> const& r) { return {Sint16(r.x), Sint16(r.y), Uint16(r.w), Uint16(r.h)}; }

Kt::Rect<int> bounds(Kt::Rect<int> const& a, Kt::Rect<int> const& b)
{
    int const x = std::min(a.x, b.x);
    int const y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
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
    grid.resize(n);
    // Unsigned division, as the grid is laid from the sizes in whole pixels.
    int const w = n ? int(unsigned(size.x) / n) : 0;
    int const h = n ? int(unsigned(size.y) / n) : 0;
    for (unsigned i = 0; i < n; ++i) {
        grid[i].resize(n);
        for (unsigned j = 0; j < n; ++j) grid[i][j].rect = {int(j) * w, int(i) * h, w, h};
    }
}

void BlitJobManager::insert(BlitJob const& job)
{
    insert(new (Kt::MemoryManager::alloc_bytes(sizeof(BlitJob))) BlitJob(job));
}

void BlitJobManager::insert(BlitJob* job)
{
    if (!job) return;
    jobs.push_back(job);
    merge_job(job);
}

void BlitJobManager::merge_job(BlitJob* job)
{
    for (auto& row : grid)
        for (DRect& cell : row)
            if (job->r.overlaps(cell.rect)) cell.cur_jobs.push_back(job);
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
    for (BlitJob* job : jobs) (*e)(*job);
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
    // Both stay empty, and so allocate nothing, in a frame in which no cell changed.
    std::vector<Kt::Rect<int>> strips;
    std::vector<Kt::Rect<int>> merged;

    for (auto& row : grid) {
        bool left_dirty = false;
        for (DRect& cell : row) {
            cell.dirty = !(cell.cur_jobs == cell.prev_jobs);
            if (cell.dirty) {
                if (left_dirty)
                    strips.back().w += cell.rect.w;
                else
                    strips.push_back(cell.rect);
            }
            left_dirty = cell.dirty;
        }
    }

    for (Kt::Rect<int> const& s : strips) {
        auto above = std::find_if(merged.begin(), merged.end(), [&s](Kt::Rect<int> const& m) {
            return m.x == s.x && m.w == s.w && m.y + m.h == s.y;
        });
        if (above != merged.end())
            *above = bounds(*above, s);
        else
            merged.push_back(s);
    }

    update_rects.clear();
    for (std::size_t i = 0; i < merged.size(); ++i) {
        update_rects.push_back(to_sdl(merged[i]));
        bbox = i == 0 ? merged[i] : bounds(bbox, merged[i]);
        dirty_rects.push_back(merged[i]);
    }
}

void BlitJobManager::execute(SDL_Surface* screen)
{
    for (Kt::Rect<int> const& r : dirty_rects) {
        SDL_Rect clip = to_sdl(r);
        SDL_SetClipRect(screen, &clip);
        for (BlitJob const* job : jobs) job->execute(screen);
    }
}

void BlitJobManager::flip()
{
    for (auto& row : grid)
        for (DRect& cell : row) {
            // A swap keeps both lists' capacity, so that a steady frame allocates nothing.
            std::swap(cell.prev_jobs, cell.cur_jobs);
            cell.cur_jobs.clear();
        }
    update_rects.clear();
    release(old_jobs);
    std::swap(old_jobs, jobs);
    bbox = {};
    dirty_rects.clear();
}

void BlitJobManager::clear()
{
    update_rects.clear();
    for (auto& row : grid)
        for (DRect& cell : row) {
            cell.prev_jobs.clear();
            cell.cur_jobs.clear();
        }
    release(jobs);
    release(old_jobs);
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
