// Moving up a waiting line (QueueData slots, 0 the head): the slot ahead of slot k is the one with index
// k - 1, wherever it stands in the line's list.
#pragma once

#include <memory>

#include "world/factory/queue_data.h"

namespace eng {
class GameObject;
}

// The slot with index `slot.Index - 1`, or nullptr (the head has none).
std::shared_ptr<QueueData> SlotAhead(const QueueData& slot);
// Whether the slot ahead is free; false at the head.
bool CanGo2Next(const QueueData& slot);
// Occupies the slot ahead with `obj` and answers it; `slot` itself is left to the caller. Logs and answers
// nullptr when there is no slot ahead.
std::shared_ptr<QueueData> GetNextQueue(const QueueData& slot, eng::GameObject* obj);
