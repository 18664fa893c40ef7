// Small dense numbers per type, so lookups that run every frame (engine modules, managers) index a vector
// instead of hashing a type's name.
#pragma once

#include <cstddef>

namespace eng {

size_t NextTypeSlot();

template <class T>
size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
}

}  // namespace eng
