#include "misc/Pool.h"

#include <algorithm>

namespace zun {

// Cuts a fresh chunk into a list of blocks, linked in address order.
Pool::Block* Pool::carve(size_t size)
{
    constexpr size_t CHUNK = 16 * 1024;
    const size_t stride = std::max(GRAIN, (size + GRAIN - 1) / GRAIN * GRAIN);
    auto* chunk = static_cast<std::byte*>(::operator new(CHUNK));
    Block* list = nullptr;
    for (size_t i = CHUNK / stride; i-- > 0;)
        list = new (chunk + i * stride) Block{list};
    return list;
}

} // namespace zun
