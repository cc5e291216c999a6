// Free lists for the small blocks that an interpreter makes and drops by the million. Blocks are reused, never given
// back to the system. Sanitizer builds bypass the lists, so that a use after free is still seen.
#pragma once

#include <cstddef>
#include <new>

namespace zun {

class Pool {
public:
    static void* allocate(size_t size)
    {
        if (!isPooled(size)) [[unlikely]]
            return ::operator new(size);
        Block*& list = listFor(size);
        Block* block = list ? list : carve(size);
        list = block->next;
        __builtin_prefetch(list, 1);
        return block;
    }

    static void free(void* memory, size_t size) noexcept
    {
        if (!isPooled(size)) [[unlikely]]
            return ::operator delete(memory);
        Block*& list = listFor(size);
        list = new (memory) Block{list};
    }

private:
    struct Block {
        Block* next;
    };

#ifdef ZUNARI_SANITIZE
    static constexpr size_t LARGEST = 0;
#else
    static constexpr size_t LARGEST = 1024;
#endif
    static constexpr size_t GRAIN = 16;

    static constexpr bool isPooled(size_t size)
    {
        return LARGEST > 0 && size <= LARGEST;
    }

    static Block*& listFor(size_t size)
    {
        return s_lists[(size + GRAIN - 1) / GRAIN];
    }
    static Block* carve(size_t size);

    static inline Block* s_lists[LARGEST / GRAIN + 1] = {};
};

// Derive from this to be allocated from the pool.
struct Pooled {
    static void* operator new(size_t size) { return Pool::allocate(size); }
    static void operator delete(void* memory, size_t size) noexcept { Pool::free(memory, size); }
};

} // namespace zun
