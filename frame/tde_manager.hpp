// The stack of display elements whose front is the current screen, and the global tde_stack.
#pragma once

#include "frame/tde.hpp"

#include <cstddef>
#include <list>

// Holds elements by pointer and never deletes one. The plain list operations tell nobody;
// push_front and pop_front tell the element concerned.
class TDEManager {
public:
    TDEManager() = default;
    TDEManager(TDEManager const&) = delete;
    TDEManager& operator=(TDEManager const&) = delete;

    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    // Null when the stack is empty.
    TDE* front() const { return list_.empty() ? nullptr : list_.front(); }
    void link_front(TDE* e) { list_.push_front(e); }
    void unlink_front();
    void clear() { list_.clear(); }

    // Links e at the front, then tells the new front (when not null) its on_enqueue.
    void push_front(TDE* e);
    // Unlinks the front, then tells it its on_dequeue; nothing on an empty stack.
    void pop_front();

private:
    std::list<TDE*> list_;
};

extern TDEManager tde_stack;
