// The compositor on a software surface standing in for the screen: which cells are seen as changed,
// how they are joined into rectangles, and what the replay redraws; and, over random frames, the
// same against the cells and the full replay as they are defined.
#include "media/compose/blit_job_manager.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "media/compose/tests/surfaces.hpp"

namespace {

using compose_test::make_image;
using compose_test::make_screen;
using compose_test::paint;
using compose_test::pattern;
using compose_test::pixel;
using Kt::Rect;

constexpr int cell_w = 128;  // the default 8 x 8 grid on 1024 x 768
constexpr int cell_h = 96;

// A rectangle of whole cells: column, row, columns, rows.
Rect<int> cells(int col, int row, int cols = 1, int rows = 1)
{
    return {col * cell_w, row * cell_h, cols * cell_w, rows * cell_h};
}

BlitJob fill(Rect<int> r, Kt::Color cl) { return {Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, r, cl, 255}; }

BlitJob image(Surf const* s, int x, int y) { return {Kt::BLIT_SURF, Kt::BLEND_ALPHA, s, Kt::Vec2<int>(x, y), 0, 255}; }

class Compositor : public ::testing::Test {
protected:
    Compositor() : screen(make_screen(1024, 768)) { m.reset({1024, 768}, 8); }
    ~Compositor() override { SDL_FreeSurface(screen); }

    // One frame as the frame loop runs it; answers the changed rectangles.
    std::vector<Rect<int>> frame(std::vector<BlitJob> const& jobs)
    {
        for (BlitJob const& j : jobs) m.insert(j);
        m.apply_effects();
        m.recalc_dirties();
        std::vector<Rect<int>> const rects = m.dirty_rects;
        EXPECT_EQ(m.update_rects.size(), rects.size());
        for (std::size_t i = 0; i < rects.size() && i < m.update_rects.size(); ++i) {
            SDL_Rect const& u = m.update_rects[i];
            EXPECT_EQ(Rect<int>(u.x, u.y, u.w, u.h), rects[i]);
        }
        last_bbox = m.bbox;
        m.execute(screen);
        m.flip();
        return rects;
    }

    // Covers the screen with a colour that no job draws, so that untouched pixels show.
    void mark_screen() { SDL_FillRect(screen, nullptr, marker); }

    BlitJobManager m;
    SDL_Surface* screen;
    Rect<int> last_bbox;  // of the last frame, before it ended
    Uint32 const marker = 0x00123456;
};

}  // namespace

TEST_F(Compositor, AFrameEqualToThePreviousOneRedrawsAndUpdatesNothing)
{
    auto img = make_image("sprite", 45, 45, pattern);
    std::vector<BlitJob> const jobs{fill({0, 0, 1024, 768}, Kt::Color::navy), image(img.get(), 300, 200),
                                    {Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, {0, 0, 1024, 24}, Kt::Color::black, 51}};
    // The first frame after reset redraws every cell that a job touches: here all of them, as one rectangle.
    EXPECT_EQ(frame(jobs), (std::vector<Rect<int>>{{0, 0, 1024, 768}}));
    mark_screen();
    EXPECT_TRUE(frame(jobs).empty());
    EXPECT_EQ(last_bbox, Rect<int>());
    EXPECT_EQ(pixel(screen, 310, 210), marker);
    EXPECT_EQ(pixel(screen, 0, 0), marker);
}

TEST_F(Compositor, ChangedCellsJoinIntoRunsOfARowAndStacksOfRunsOverTheSameColumns)
{
    struct Cell {
        int row, col;
    };
    struct Case {
        char const* what;
        std::vector<Cell> changed;
        std::vector<Rect<int>> rects;
        Rect<int> bbox;
    };
    Case const cases[] = {
        {"a stack of runs, a lone cell, a wider run",
         {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 4}, {2, 1}, {2, 2}, {2, 3}},
         {cells(1, 0, 2, 2), cells(4, 1), cells(1, 2, 3, 1)},
         cells(1, 0, 4, 3)},
        {"a 2 x 2 block", {{3, 3}, {3, 4}, {4, 3}, {4, 4}}, {cells(3, 3, 2, 2)}, cells(3, 3, 2, 2)},
        {"an L", {{0, 0}, {1, 0}, {1, 1}}, {cells(0, 0), cells(0, 1, 2, 1)}, cells(0, 0, 2, 2)},
        {"two runs of one row", {{5, 0}, {5, 1}, {5, 3}}, {cells(0, 5, 2, 1), cells(3, 5)}, cells(0, 5, 4, 1)},
        {"a column with a gap", {{0, 7}, {2, 7}, {3, 7}}, {cells(7, 0), cells(7, 2, 1, 2)}, cells(7, 0, 1, 4)},
        {"the last cell", {{7, 7}}, {cells(7, 7)}, cells(7, 7)},
    };
    for (auto const& c : cases) {
        m.clear();
        std::vector<BlitJob> jobs;
        // A job that fills a cell exactly touches that cell alone.
        for (Cell const& cell : c.changed) jobs.push_back(fill(cells(cell.col, cell.row), Kt::Color::white));
        EXPECT_EQ(frame(jobs), c.rects) << c.what;
        EXPECT_EQ(last_bbox, c.bbox) << c.what;
    }
}

TEST_F(Compositor, AMovedImageRedrawsExactlyTheCellsItCoveredAndCoversClippedToThem)
{
    auto img = make_image("sprite", 45, 45, pattern);
    BlitJob const background = fill({0, 0, 1024, 768}, Kt::Color::darkslategray);
    // x 83..127 lies in column 0; one pixel on, the image reaches column 1. y 250..294: rows 2 and 3.
    frame({background, image(img.get(), 83, 250), fill(cells(6, 6), Kt::Color::red)});
    mark_screen();
    std::vector<Rect<int>> const rects =
        frame({background, image(img.get(), 84, 250), fill(cells(6, 6), Kt::Color::orange)});
    ASSERT_EQ(rects, (std::vector<Rect<int>>{cells(0, 2, 2, 2), cells(6, 6)}));

    // What the whole frame looks like; only the changed rectangles may show it.
    SDL_Surface* whole = make_screen(1024, 768);
    for (BlitJob const& j : {background, image(img.get(), 84, 250), fill(cells(6, 6), Kt::Color::orange)})
        j.execute(whole);
    int wrong_inside = 0, wrong_outside = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            bool const inside = rects[0].contains({x, y}) || rects[1].contains({x, y});
            Uint32 const want = inside ? pixel(whole, x, y) : marker;
            (inside ? wrong_inside : wrong_outside) += pixel(screen, x, y) != want;
        }
    EXPECT_EQ(wrong_inside, 0);
    EXPECT_EQ(wrong_outside, 0);
    // The clip rectangle stays as the last changed rectangle set it.
    EXPECT_EQ(Rect<int>(screen->clip_rect.x, screen->clip_rect.y, screen->clip_rect.w, screen->clip_rect.h),
              rects.back());
    SDL_FreeSurface(whole);
}

TEST_F(Compositor, OrderAndImageIdentityCountButPixelsBehindTheCompositorsBackDoNot)
{
    auto img = make_image("a", 8, 8, pattern);
    auto twin = make_image("a", 8, 8, pattern);
    BlitJob const left = fill({0, 0, 200, 50}, Kt::Color::red);  // columns 0 and 1
    BlitJob const right = fill({150, 0, 200, 50}, Kt::Color::blue);  // columns 1 and 2
    BlitJob const sprite = image(img.get(), 600, 400);
    // A frame ended without being compared still stands as the previous frame.
    for (BlitJob const& j : {left, right, sprite}) m.insert(j);
    m.flip();

    // Only the cell that both fills touch sees their order change.
    EXPECT_EQ(frame({right, left, sprite}), (std::vector<Rect<int>>{cells(1, 0)}));
    // Another image with the same pixels is another job.
    EXPECT_EQ(frame({right, left, image(twin.get(), 600, 400)}), (std::vector<Rect<int>>{cells(4, 4)}));
    paint(twin->surface(), [](int, int) { return 0xFFFFFFFFu; });
    EXPECT_TRUE(frame({right, left, image(twin.get(), 600, 400)}).empty());
}

TEST_F(Compositor, AfterClearEveryCellWithAJobIsRedrawnAndNoOther)
{
    std::vector<BlitJob> const jobs{fill(cells(0, 0), Kt::Color::red), fill({650, 500, 10, 10}, Kt::Color::red)};
    frame(jobs);
    EXPECT_TRUE(frame(jobs).empty());
    m.clear();
    EXPECT_TRUE(m.old_jobs().empty());
    mark_screen();
    EXPECT_EQ(frame(jobs), (std::vector<Rect<int>>{cells(0, 0), cells(5, 5)}));
    EXPECT_EQ(pixel(screen, 655, 505), SDL_MapRGB(screen->format, 255, 0, 0));
}

TEST_F(Compositor, AGridThatDoesNotDivideTheScreenLeavesItsRightAndBottomEdgesAlone)
{
    m.reset({1000, 700}, 3);  // cells of 333 x 233, covering 999 x 699
    ASSERT_EQ(m.grid().size(), 3u);
    for (auto const& row : m.grid()) ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(m.grid()[2][1].rect, Rect<int>(333, 466, 333, 233));

    SDL_Surface* small = make_screen(1000, 700);
    std::swap(small, screen);
    mark_screen();
    EXPECT_EQ(frame({fill({0, 0, 1000, 700}, Kt::Color::white)}), (std::vector<Rect<int>>{{0, 0, 999, 699}}));
    Uint32 const white = SDL_MapRGB(screen->format, 255, 255, 255);
    EXPECT_EQ(pixel(screen, 998, 698), white);
    EXPECT_EQ(pixel(screen, 999, 0), marker);
    EXPECT_EQ(pixel(screen, 0, 699), marker);
    // A job only in the uncovered edge touches no cell and is never drawn.
    EXPECT_TRUE(frame({fill({0, 0, 1000, 700}, Kt::Color::white), fill({999, 0, 1, 700}, Kt::Color::red)}).empty());
    EXPECT_EQ(pixel(screen, 999, 0), marker);

    // A reset forgets the previous frame; a grid of 0 cells redraws nothing ever.
    m.reset({1000, 700}, 2);
    EXPECT_EQ(m.grid().size(), 2u);
    EXPECT_EQ(m.grid()[1][1].rect, Rect<int>(500, 350, 500, 350));
    EXPECT_EQ(frame({fill({0, 0, 1000, 700}, Kt::Color::white)}), (std::vector<Rect<int>>{{0, 0, 1000, 700}}));
    m.reset({1000, 700}, 0);
    EXPECT_TRUE(m.grid().empty());
    mark_screen();
    EXPECT_TRUE(frame({fill({0, 0, 1000, 700}, Kt::Color::red)}).empty());
    EXPECT_EQ(pixel(screen, 500, 350), marker);

    std::swap(small, screen);
    SDL_FreeSurface(small);
}

TEST_F(Compositor, EffectsAlterEveryJobUntilTheyEndAndAreDeleted)
{
    m.push_effect(nullptr);
    m.apply_effect(nullptr);
    EXPECT_TRUE(m.effects.empty());

    m.push_effect(new BlitJobTweenAiEffect(0, 200, 100));
    m.tick(0, 50);
    m.insert(fill(cells(0, 0), Kt::Color::red));
    m.insert(BlitJob(Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, cells(1, 0), Kt::Color::red, 128));
    m.apply_effects();
    EXPECT_EQ(m.jobs()[0]->ai, 100);
    EXPECT_EQ(m.jobs()[1]->ai, 128 * 100 / 256);
    m.flip();

    m.tick(50, 50);  // ends the tween
    EXPECT_EQ(m.effects.size(), 1u);
    m.tick(100, 10);  // deletes it
    EXPECT_TRUE(m.effects.empty());

    m.push_effect(new BlitJobTweenAiEffect(0, 200, 100));
    m.clear_effects();
    EXPECT_TRUE(m.effects.empty());
}

namespace {

// Moves every job one cell to the right while it is active.
class MoveRight : public BlitJobEffect {
public:
    explicit MoveRight(bool& active) : active_(active) {}
    void operator()(BlitJob& job) override { job.r.x += cell_w; }
    void tick(unsigned, unsigned) override {}
    bool is_active() const override { return active_; }

private:
    bool& active_;
};

}  // namespace

TEST_F(Compositor, AJobMovedByAnEffectIsListedWhereItDraws)
{
    bool moving = true;
    m.push_effect(new MoveRight(moving));
    // Queued at cell (0, 0), drawn at (1, 0): that cell is redrawn and shows it, the queued one not.
    EXPECT_EQ(frame({fill(cells(0, 0), Kt::Color::red)}), (std::vector<Rect<int>>{cells(1, 0)}));
    EXPECT_EQ(pixel(screen, cell_w + 5, 5), SDL_MapRGB(screen->format, 255, 0, 0));
    ASSERT_EQ(m.grid()[0][1].prev_jobs.size(), 1u);
    EXPECT_TRUE(m.grid()[0][0].prev_jobs.empty());

    // Once the effect ends the job draws where it was queued, and the cell it leaves is redrawn too.
    moving = false;
    m.tick(0, 10);
    EXPECT_EQ(frame({fill(cells(0, 0), Kt::Color::red)}), (std::vector<Rect<int>>{cells(0, 0, 2)}));
}

namespace {

// A job drawn anywhere near a grid: at cell edges and a pixel off them, off the screen, at sizes of
// 0 or less, and at 2^16 + 10, which the routines' 16-bit rectangles place at 10.
struct RandomJobs {
    RandomJobs(int w, int h, unsigned n, std::vector<Surf const*> images) : images(std::move(images))
    {
        int const cw = n ? w / int(n) : 0;
        int const ch = n ? h / int(n) : 0;
        xs = {-50, -1, 0, 1, cw - 1, cw, cw + 1, 2 * cw - 1, 2 * cw, w / 2, w - 1, w, w + 5, 65546};
        ys = {-50, -1, 0, 1, ch - 1, ch, ch + 1, 3 * ch + 1, h / 2, h - 1, h, h + 5, 65546};
        sizes = {-5, 0, 1, 7, cw, cw + 1, 2 * ch, w + 100};
    }

    template <class V>
    int pick(V const& v)
    {
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
    }

    BlitJob operator()()
    {
        Rect<int> const r(pick(xs), pick(ys), pick(sizes), pick(sizes));
        auto const ai = static_cast<unsigned char>(pick(std::vector<int>{0, 40, 128, 255}));
        Surf const* const img = images[std::uniform_int_distribution<std::size_t>(0, images.size() - 1)(rng)];
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
        case 0: return {Kt::BLIT_RECT, Kt::BLEND_MATTE, nullptr, r, Kt::Color(0x2040A0FFu), 255};
        case 1: return {Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, r, Kt::Color(0xC08020FFu), ai};
        case 2: return {Kt::BLIT_SURF, Kt::BLEND_ALPHA, img, Kt::Vec2<int>(r.x, r.y), 0, ai};
        case 3: return {Kt::BLIT_SURF, Kt::BLEND_ADDITIVE, img, r, 0, ai};
        default: return {Kt::BLIT_IM, Kt::BLEND_ALPHA, img, r, Kt::Color(0x30FF60FFu), ai};
        }
    }

    std::mt19937 rng{12345};
    std::vector<Surf const*> images;
    std::vector<int> xs, ys, sizes;
};

// The cells as the data model defines them: each cell's list is every job that passes the four
// signed comparisons with its rectangle, and it changed when the lists differ by value.
std::vector<std::vector<BlitJob>> cell_lists(BlitJobManager const& m, std::vector<BlitJob> const& frame)
{
    std::vector<std::vector<BlitJob>> lists;
    for (auto const& row : m.grid())
        for (DRect const& cell : row) {
            Rect<long long> const c(cell.rect.x, cell.rect.y, cell.rect.w, cell.rect.h);
            lists.emplace_back();
            for (BlitJob const& j : frame)
                if (Rect<long long>(j.r.x, j.r.y, j.r.w, j.r.h).overlaps(c)) lists.back().push_back(j);
        }
    return lists;
}

}  // namespace

TEST(CompositorAgainstItsDefinition, SeesTheChangedCellsAndRedrawsThemAsAFullReplayWould)
{
    struct Grid {
        int w, h;
        unsigned n;
    };
    // The default's shape, a grid that does not divide the screen, cells without width, one cell.
    for (Grid const g : {Grid{320, 240, 8}, Grid{333, 250, 7}, Grid{5, 3, 8}, Grid{320, 240, 1}}) {
        auto square = make_image("square", 45, 45, pattern);
        auto tall = make_image("tall", 10, 30, pattern);
        RandomJobs random(g.w, g.h, g.n, {square.get(), tall.get()});
        SDL_Surface* ours = make_screen(g.w, g.h);
        SDL_Surface* replayed = make_screen(g.w, g.h);
        BlitJobManager m;
        m.reset({g.w, g.h}, g.n);

        std::vector<BlitJob> frame;
        std::vector<std::vector<BlitJob>> before = cell_lists(m, frame);
        for (int f = 0; f < 300; ++f) {
            // A few edits a frame, or none: insertions (while there are fewer than 40 jobs), removals,
            // moves by a pixel, swaps, new alphas.
            int const edits = std::uniform_int_distribution<int>(0, 3)(random.rng);
            for (int e = 0; e < edits; ++e) {
                std::size_t const at = std::uniform_int_distribution<std::size_t>(0, frame.size())(random.rng);
                switch (std::uniform_int_distribution<int>(0, 5)(random.rng)) {
                case 0:
                case 5:
                    if (frame.size() < 40) frame.insert(frame.begin() + long(at), random());
                    break;
                case 1:
                    if (at < frame.size()) frame.erase(frame.begin() + long(at));
                    break;
                case 2:
                    if (at < frame.size()) frame[at].r.x += 1;
                    break;
                case 3:
                    if (at + 1 < frame.size()) std::swap(frame[at], frame[at + 1]);
                    break;
                default:
                    if (at < frame.size()) frame[at].ai = static_cast<unsigned char>(frame[at].ai + 64);
                }
            }
            for (BlitJob const& j : frame) m.insert(j);
            m.apply_effects();
            m.recalc_dirties();

            std::vector<std::vector<BlitJob>> const now = cell_lists(m, frame);
            std::size_t k = 0;
            for (auto const& row : m.grid())
                for (DRect const& cell : row) {
                    ASSERT_EQ(cell.dirty, now[k] != before[k]) << g.w << "x" << g.h << "/" << g.n << ", frame " << f
                                                               << ", cell " << k;
                    ++k;
                }
            before = now;

            m.execute(ours);
            for (Rect<int> const& r : m.dirty_rects) {
                SDL_Rect clip{Sint16(r.x), Sint16(r.y), Uint16(r.w), Uint16(r.h)};
                SDL_SetClipRect(replayed, &clip);
                for (BlitJob const& j : frame) j.execute(replayed);
            }
            for (int y = 0; y < g.h; ++y)
                ASSERT_EQ(std::memcmp(static_cast<Uint8*>(ours->pixels) + y * ours->pitch,
                                      static_cast<Uint8*>(replayed->pixels) + y * replayed->pitch, 4 * g.w),
                          0)
                    << g.w << "x" << g.h << "/" << g.n << ", frame " << f << ", row " << y;
            m.flip();
        }
        SDL_FreeSurface(ours);
        SDL_FreeSurface(replayed);
    }
}
