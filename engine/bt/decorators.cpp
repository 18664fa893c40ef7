/*
 * Passes each tick on to a single child and reshapes its answer: Running goes through unchanged,
 * while a finished run is translated or, to have it repeated, reported as Running. The
 * missing-child test comes first, so Failure then holds even for Inverter and ReturnSuccess. Only
 * Repeater keeps state of its own, the number of runs finished since its OnStart.
 */
#include "engine/bt/decorators.h"

#include "engine/bt/task_registry.h"

ENG_REGISTER_TASK_AS(eng::Repeater, "Repeater")
ENG_REGISTER_TASK_AS(eng::Inverter, "Inverter")
ENG_REGISTER_TASK_AS(eng::UntilSuccess, "UntilSuccess")
ENG_REGISTER_TASK_AS(eng::UntilFailure, "UntilFailure")
ENG_REGISTER_TASK_AS(eng::ReturnSuccess, "ReturnSuccess")
ENG_REGISTER_TASK_AS(eng::ReturnFailure, "ReturnFailure")

namespace eng {

void Repeater::Deserialize(const Json& node) {
    Read(node, "count", count);
    Read(node, "repeatForever", repeatForever);
    Read(node, "endOnFailure", endOnFailure);
}

TaskStatus Repeater::OnUpdate() {
    Task* c = child();
    if (!c) return TaskStatus::Failure;
    if (!repeatForever && runs_ >= count) return TaskStatus::Success;  // count 0
    const TaskStatus s = c->Tick();
    if (s == TaskStatus::Running) return s;
    ++runs_;
    if (endOnFailure && s == TaskStatus::Failure) return s;
    // With count 3 the first two finished runs fall through to Running, and the third hands on the
    // child's own result, Failure included.
    if (!repeatForever && runs_ >= count) return s;
    return TaskStatus::Running;
}

TaskStatus Inverter::OnUpdate() {
    Task* c = child();
    if (!c) return TaskStatus::Failure;
    const TaskStatus s = c->Tick();
    if (s == TaskStatus::Running) return s;
    return s == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
}

TaskStatus UntilSuccess::OnUpdate() {
    Task* c = child();
    if (!c) return TaskStatus::Failure;
    const TaskStatus s = c->Tick();
    return s == TaskStatus::Success ? s : TaskStatus::Running;
}

TaskStatus UntilFailure::OnUpdate() {
    Task* c = child();
    if (!c) return TaskStatus::Failure;
    const TaskStatus s = c->Tick();
    // The awaited failure is reported as Success, so a parent Sequence goes on.
    return s == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus ReturnSuccess::OnUpdate() {
    Task* c = child();
    if (!c) return TaskStatus::Failure;
    const TaskStatus s = c->Tick();
    return s == TaskStatus::Running ? s : TaskStatus::Success;
}

TaskStatus ReturnFailure::OnUpdate() {
    Task* c = child();
    if (!c) return TaskStatus::Failure;
    const TaskStatus s = c->Tick();
    return s == TaskStatus::Running ? s : TaskStatus::Failure;
}

}  // namespace eng
