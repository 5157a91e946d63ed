// The stack of display elements.
#include "frame/tde_manager.hpp"

TDEManager tde_stack;

void TDEManager::unlink_front()
{
    if (!list_.empty()) list_.pop_front();
}

void TDEManager::push_front(TDE* e)
{
    list_.push_front(e);
    if (TDE* f = front()) f->on_enqueue();
}

void TDEManager::pop_front()
{
    if (list_.empty()) return;
    TDE* e = list_.front();
    list_.pop_front();
    // Told after the unlinking, so that it may push its successor.
    if (e) e->on_dequeue();
}
