// Sprites: position, image, input routing and the effectors that animate them.
#include "frame/sprite.hpp"

#include "engine/sdl_events.hpp"
#include "frame/effectors.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/assets/surf.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <algorithm>

// Moves, draws and routes input for one image at a position in world units. Each tick runs the
// effectors and clears out those that ended earlier, while display draws nothing itself but queues
// a blit job on bjmgr for the loaded image. Button events are tested against the image's rectangle
// before they reach a handler; motion events are not. The list owns its effectors: add_eff puts
// one beside the others, chain_eff puts one behind a running effector, and clear_effs or the
// destructor deletes whatever is left.
Sprite::Sprite(Surf* image_, Kt::Vec2<int> pos) : image(image_), x(pos.x), y(pos.y) {}

Sprite::~Sprite()
{
    for (SpriteEffector* e : effectors_) delete e;
}

void Sprite::tick(unsigned now, unsigned dt)
{
    // An effector that finished in the previous tick goes now, so the sprite stays where it left it.
    for (SpriteEffector*& e : effectors_) {
        if (!e) continue;
        if (!e->is_done()) {
            e->tick(now, dt);
        } else {
            delete e;
            e = nullptr;
        }
    }
    // Finished entries are set to null in the loop and dropped here, because erasing one inside
    // the range-for would invalidate its iterator.
    effectors_.remove(nullptr);
}

BlitJob Sprite::image_job(Surf const* s, Kt::Vec2<int> const& world_pos, Kt::Color cl, unsigned char ai)
{
    return BlitJob(Kt::BLIT_SURF, Kt::BLEND_ALPHA, s, ScreenHacks::world_to_screen_pos(world_pos), cl, ai);
}

void Sprite::queue_image(Surf const* s, Kt::Vec2<int> const& world_pos, Kt::Color cl, unsigned char ai)
{
    bjmgr.insert(image_job(s, world_pos, cl, ai));
}

void Sprite::display(SDL_Surface*) const
{
    if (Surf::ok(image)) queue_image(image, pos(), Kt::Color(0x000000FFu), 255);
}

bool Sprite::proc_event(SDL_Event* ev)
{
    if (Kt::is_mouse_button_event(ev)) {
        if (!button_events) return false;
        int const px = ev->button.x;
        int const py = ev->button.y;
        if (!is_inside(px, py)) return false;
        if (Kt::is_mouse_button_down_event(ev)) return on_mouse_down(px, py);
        if (Kt::is_mouse_button_up_event(ev)) return on_mouse_up(px, py);
        return false;
    }
    if (Kt::is_mouse_motion_event(ev)) {
        if (!motion_events) return false;
        return on_mouse_motion(ev->motion.x, ev->motion.y, ev->motion.state == 0);
    }
    return false;
}

bool Sprite::on_mouse_motion(int, int, bool) { return false; }
bool Sprite::on_mouse_down(int, int) { return false; }
bool Sprite::on_mouse_up(int, int) { return false; }

bool Sprite::is_inside(int px, int py) const
{
    if (!Surf::ok(image)) return false;
    return Kt::Rect<int>(x, y, image->world_w(), image->world_h()).contains(Kt::Vec2<int>(px, py));
}

bool Sprite::is_inside(Kt::Vec2<int> const& p) const { return is_inside(p.x, p.y); }

void Sprite::set_pos(int x_, int y_)
{
    x = x_;
    y = y_;
}

void Sprite::set_pos(Kt::Vec2<int> const& p) { set_pos(p.x, p.y); }

void Sprite::set_pos_center() { center_at(Kt::Vec2<int>(512, 384)); }

void Sprite::center_at(Kt::Vec2<int> const& p)
{
    // The halves are integers: a 41 x 20 image centred on (512, 384) gets its top-left corner at
    // (492, 374).
    if (Surf::ok(image))
        set_pos(p.x - image->world_w() / 2, p.y - image->world_h() / 2);
    else
        set_pos(p);
}

Kt::Vec2<int> Sprite::pos() const { return Kt::Vec2<int>(x, y); }

Kt::Rect<int> Sprite::display_region() const
{
    if (image) return Kt::Rect<int>(x, y, image->world_w(), image->world_h());
    return Kt::Rect<int>(x, y, 1, 1);
}

void Sprite::load()
{
    if (image) image->load();
}

void Sprite::unload()
{
    if (image) image->unload();
}

void Sprite::add_eff(SpriteEffector* e) { effectors_.push_back(e); }

void Sprite::chain_eff(SpriteEffector* e)
{
    // Effectors that are over (done or cancelled) are deleted on the next tick, with anything
    // chained to them, so the new one follows only those still running.
    auto const running = [](SpriteEffector const* f) { return !f->is_done(); };
    auto const first = std::find_if(effectors_.begin(), effectors_.end(), running);
    if (first == effectors_.end()) {
        add_eff(e);
        return;
    }
    // A running chain takes the new effector even when a plain effector stands before it in the
    // list, so repeated calls extend one chain instead of starting several.
    for (SpriteEffector* f : effectors_) {
        auto* chain = dynamic_cast<ChainedEffector*>(f);
        if (chain && running(chain)) {
            chain->add_eff(e);
            return;
        }
    }
    // The first running effector and the new one become a chain; the others go on in parallel.
    SpriteEffector* const f = *first;
    // The pointer moves from the list into the chain; left in both, it would be ticked twice per
    // tick. With A and B running and no chain yet, adding E leaves B followed by a chain of A and
    // E.
    effectors_.erase(first);
    add_eff(new ChainedEffector(this, f, e));
}

// Deletes running effectors too, so it must not be called from within an effector's tick:
// Sprite::tick would go on with a freed effector and a dead iterator.
void Sprite::clear_effs()
{
    for (SpriteEffector* e : effectors_) delete e;
    effectors_.clear();
}
