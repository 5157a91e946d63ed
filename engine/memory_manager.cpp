// Small-block allocator: one free list per 8-byte size class, blocks recycled and never returned.
#include "engine/memory_manager.hpp"

#include <new>
#include <vector>

namespace Kt {

namespace {

// Never destroyed: blocks may be released by destructors of globals that outlive any static here.
std::vector<_mbuf*>& class_table()
{
    static std::vector<_mbuf*>* const table = new std::vector<_mbuf*>();
    return *table;
}

unsigned long size_class(unsigned long n) { return (n - 1) / 8; }

}  // namespace

void* MemoryManager::alloc_bytes(unsigned long n)
{
    std::vector<_mbuf*>& table = class_table();
    unsigned long k = size_class(n);
    if (k < table.size() && table[k]) {
        _mbuf* block = table[k];
        table[k] = block->next;
        return block;
    }
    return ::operator new[]((n + 7) & ~7UL);
}

void MemoryManager::delete_bytes(void* p, unsigned long n)
{
    if (!p || n == 0) return;
    std::vector<_mbuf*>& table = class_table();
    unsigned long k = size_class(n);
    if (table.size() < k + 1) table.resize(k + 1, nullptr);
    table[k] = new (p) _mbuf{table[k]};
}

std::size_t MemoryManager::class_count() { return class_table().size(); }

}  // namespace Kt
