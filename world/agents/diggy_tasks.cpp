/*
 * Connects the behaviour tree to the digger's self-running path loop. The start task sets the loop
 * going and stays Running, while the idle task stops a digging leg but lets a turning leg finish.
 * Since a stopped leg keeps its CurPathIndex, starting again resumes toward the same point. The
 * end task is separate and drives to a column's named end point.
 */
#include "world/agents/diggy_tasks.h"

#include <memory>

#include "engine/bt/task_registry.h"
#include "engine/core/log.h"
#include "world/agents/diggy_car.h"
#include "world/agents/point_manager.h"
#include "world/factory/building_base.h"

ENG_REGISTER_TASK(Ai_Diggy_DiggyPotatoBoolNeedWork)
ENG_REGISTER_TASK(Ai_Diggy_DiggyPotatoStar)
ENG_REGISTER_TASK(Ai_Diggy_Idle)
ENG_REGISTER_TASK(Ai_Diggy_DiggyPotatoEnd)

DiggyCar* DiggerOf(const SharedAI& ai) {
    // An agent that is no digger gives nullptr, as an empty variable does, so the tasks test just
    // once.
    return dynamic_cast<DiggyCar*>(ai.Get().Get());
}

void Ai_Diggy_DiggyPotatoBoolNeedWork::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
}

eng::TaskStatus Ai_Diggy_DiggyPotatoBoolNeedWork::OnUpdate() {
    DiggyCar* digger = DiggerOf(AI);
    return digger && digger->CanWork ? eng::TaskStatus::Success : eng::TaskStatus::Failure;
}

void Ai_Diggy_DiggyPotatoStar::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
    Bind(node, "InBuilding", InBuilding);
}

void Ai_Diggy_DiggyPotatoStar::OnStart() {
    DiggyCar* digger = DiggerOf(AI);
    if (!digger) return;
    digger->PlayDiggyAnim("work");
    // Without a bound field the digger's own field is the one it digs.
    BuildingBase* field = InBuilding.Get().Get();
    digger->RunPathStep(field ? field : digger->BelongBuild.Get());
}

void Ai_Diggy_Idle::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
}

void Ai_Diggy_Idle::OnStart() {
    DiggyCar* digger = DiggerOf(AI);
    if (!digger) return;
    digger->PlayDiggyAnim("idle");
    digger->PlayPoatoCollectVfx(false);
}

eng::TaskStatus Ai_Diggy_Idle::OnUpdate() {
    DiggyCar* digger = DiggerOf(AI);
    // Checked on every tick, not just at the start: a turn may still be under way when idling
    // begins, and the digging leg that follows it by itself has to be caught then.
    if (digger && !digger->IsTurning && digger->MoveTween.IsActive()) digger->MoveTween.Kill();
    return eng::TaskStatus::Running;
}

void Ai_Diggy_DiggyPotatoEnd::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
    Bind(node, "NowDiggyPotatoIndex", NowDiggyPotatoIndex);
}

void Ai_Diggy_DiggyPotatoEnd::OnStart() {
    // A fresh flag per run: an arrival of an earlier run cannot complete this one.
    complete_ = std::make_shared<bool>(false);
    DiggyCar* digger = DiggerOf(AI);
    if (!digger) return;
    PointNode* end = PointManager::Instance().FindNode(
        "土豆田第" + std::to_string(NowDiggyPotatoIndex.Get()) + "列结束点");
    // The callback shares ownership of the flag, so it can still write to it after the task has
    // replaced its own pointer or is gone.
    digger->SetPos(end, PathRange::土豆运输车内部路径, [done = complete_] {
        eng::Log::Info("到达结束点");
        *done = true;
    });
}

eng::TaskStatus Ai_Diggy_DiggyPotatoEnd::OnUpdate() {
    return *complete_ ? eng::TaskStatus::Success : eng::TaskStatus::Running;
}
