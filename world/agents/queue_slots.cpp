/*
 * Finds the slot one index ahead by scanning the line's weak references, skipping expired ones,
 * and lets an agent test or take it.
 */
#include "world/agents/queue_slots.h"

#include "engine/core/log.h"

std::shared_ptr<QueueData> SlotAhead(const QueueData& slot) {
    for (const auto& weak : slot.Queues)
        if (auto other = weak.lock(); other && other->Index == slot.Index - 1) return other;
    return nullptr;
}

bool CanGo2Next(const QueueData& slot) {
    const auto ahead = SlotAhead(slot);
    return ahead && ahead->IsFree();
}

std::shared_ptr<QueueData> GetNextQueue(const QueueData& slot, eng::GameObject* obj) {
    auto ahead = SlotAhead(slot);
    if (!ahead) {
        eng::Log::Info("不存在下一个排队点，请检查错误");
        return nullptr;
    }
    // Overwrites the occupant without checking IsFree, so ask CanGo2Next first.
    ahead->Obj = obj;
    return ahead;
}
