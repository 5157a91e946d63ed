// Sprite effectors.
#include "frame/effectors.hpp"

#include "frame/sprite.hpp"

// Effectors change a sprite over frame time until done_ is set. A move interpolates the position,
// a null effector just waits, and a chain runs its effectors one after another. IfHasMovedYet
// looks through a sprite's effectors, chains included, for a move that has left its start.
SpriteEffector::~SpriteEffector() = default;

void NullEffector::tick(unsigned, unsigned dt)
{
    elapsed_ += dt;
    if (elapsed_ > duration_) done_ = true;
}

MoveToEffector::MoveToEffector(Sprite* target, Kt::Vec2<int> destination, unsigned duration)
    : SpriteEffector(target), start_(target->pos()), destination_(destination), duration_(duration)
{
}

void MoveToEffector::tick(unsigned, unsigned dt)
{
    if (done_) return;
    // The sprite may have moved between the effector's making and its first tick.
    if (elapsed_ == 0) start_ = target_->pos();
    elapsed_ += dt;
    if (elapsed_ <= duration_) {
        // A zero duration is a jump; the move is done on the first tick that takes time.
        float const t = duration_ ? float(elapsed_) / float(duration_) : 1.0f;
        // From x 100 to 300 over 400 ms, an elapsed time of 100 gives t = 0.25 and x = 150.
        int const px = int(float(start_.x) + float(destination_.x - start_.x) * t);
        int const py = int(float(start_.y) + float(destination_.y - start_.y) * t);
        target_->set_pos(Kt::Vec2<int>(px, py));
    } else {
        // Past the duration the exact destination is set, so an overshooting dt cannot carry the
        // sprite beyond it.
        target_->set_pos(destination_);
        done_ = true;
    }
}

bool MoveToEffector::has_moved_yet() const
{
    return elapsed_ != 0 && target_->pos() != start_;
}

ChainedEffector::ChainedEffector(Sprite* target, SpriteEffector* first, SpriteEffector* second)
    : SpriteEffector(target)
{
    add_eff(first);
    add_eff(second);
}

ChainedEffector::~ChainedEffector()
{
    // The chain owns its effectors; finished ones were deleted in tick, and these are the rest.
    for (SpriteEffector* e : effectors_) delete e;
}

void ChainedEffector::tick(unsigned now, unsigned dt)
{
    if (effectors_.empty()) {
        done_ = true;
        return;
    }
    SpriteEffector* first = effectors_.front();
    first->tick(now, dt);
    if (first->is_done()) {
        // The next effector starts on the following tick; time left over from this one is not
        // passed on.
        effectors_.pop_front();
        delete first;
        if (effectors_.empty()) done_ = true;
    }
}

void ChainedEffector::add_eff(SpriteEffector* e)
{
    // Null is skipped, so a chain may be made with one effector or none.
    if (e) effectors_.push_back(e);
}

namespace {

bool has_moved(SpriteEffector const* e)
{
    if (auto const* move = dynamic_cast<MoveToEffector const*>(e)) return move->has_moved_yet();
    if (auto const* chain = dynamic_cast<ChainedEffector const*>(e)) {
        for (SpriteEffector const* inner : chain->effectors())
            if (has_moved(inner)) return true;
    }
    return false;
}

}  // namespace

bool IfHasMovedYet::operator()(Sprite const* sprite) const
{
    if (sprite) {
        for (SpriteEffector const* e : sprite->effectors())
            if (has_moved(e)) return when_moved_;
    }
    return !when_moved_;
}
