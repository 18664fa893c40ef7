/*
 * Gives each call the next number, counting up from 0.
 */
#include "engine/core/type_slot.h"

namespace eng {

size_t NextTypeSlot() {
    static size_t next = 0;
    return next++;
}

}  // namespace eng
