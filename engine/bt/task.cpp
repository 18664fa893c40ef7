/*
 * Runs one node of a behaviour tree through its life: setup, awakening, ticks until it answers,
 * abort and release. Tick and Abort share running_ and status_, and both end the children through
 * StopChildren before the task's own OnEnd. AwakeAll and ReleaseAll walk the subtree with ForEach,
 * parents first. The binding helpers serve Deserialize and need the context stored by Setup.
 */
#include "engine/bt/task.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace eng {

const char* TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Failure:
            return "Failure";
        case TaskStatus::Success:
            return "Success";
        case TaskStatus::Running:
            return "Running";
    }
    return "?";
}

Engine& Task::engine() const {
    return context_.owner->engine();
}

const std::vector<std::unique_ptr<Task>>& Task::children() const {
    static const std::vector<std::unique_ptr<Task>> kNone;
    return kNone;
}

void Task::ForEach(const std::function<void(Task&)>& fn) {
    fn(*this);
    for (const auto& child : children()) child->ForEach(fn);
}

TaskStatus Task::Tick() {
    // A task that answers at once gets OnStart, OnUpdate and OnEnd within one call; after Running,
    // the next Tick goes straight to OnUpdate.
    if (!running_) {
        running_ = true;
        OnStart();
    }
    const TaskStatus s = OnUpdate();
    if (s != TaskStatus::Running) {
        // Cleared before OnEnd, so an Abort made from that hook returns at once and cannot run
        // OnEnd twice.
        running_ = false;
        StopChildren(false);
        status_ = s;
        OnEnd();
    } else {
        status_ = s;
    }
    return s;
}

void Task::Abort(bool byConditional) {
    // A task that already finished keeps its status_ and gets no second OnEnd.
    if (!running_) return;
    StopChildren(byConditional);
    if (byConditional) OnConditionalAbort();
    running_ = false;
    status_.reset();
    OnEnd();
}

void Task::Setup(std::string typeName, std::string name, const TaskContext& context) {
    typeName_ = std::move(typeName);
    name_ = std::move(name);
    context_ = context;
}

void Task::AwakeAll() {
    ForEach([](Task& t) {
        if (t.awake_) return;
        t.awake_ = true;
        t.OnAwake();
    });
}

void Task::ReleaseAll() {
    // Running tasks get their OnEnd before any task in the subtree gets OnRelease.
    Abort(false);
    ForEach([](Task& t) { t.OnRelease(); });
}

const std::string* Task::SharedName(const Json& value) {
    if (!value.is_object()) return nullptr;
    auto it = value.find("shared");
    // The pointer leads into `value` itself and is good only while that JSON lives and stays
    // unchanged.
    return it != value.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

void Task::ReportBadField(const char* field) const {
    Log::Warning("BehaviorTree: task " + typeName_ + " cannot read field \"" + field + "\"");
}

void Task::BindList(const Json& node, const char* field, std::vector<SharedVariablePtr>& out) {
    auto it = node.find(field);
    if (it == node.end() || !it->is_array()) return;
    out.clear();
    for (const Json& item : *it) {
        if (const std::string* shared = SharedName(item)) {
            out.push_back(variables().FindOrAdd(*shared));
            continue;
        }
        // A literal: a private variable typed by the literal.
        Json declaration = Json::object();
        declaration["name"] = "";
        declaration["value"] = item;
        // The table is a throwaway, but the shared pointer put in `out` keeps its variable alive.
        // A literal 5 yields an int variable, 5.0 a float.
        VariableTable own;
        own.Declare(Json::array({declaration}));
        out.push_back(own.FindOrAdd(""));
    }
}

void ParentTask::StopChildren(bool byConditional) {
    for (const auto& child : children_) child->Abort(byConditional);
}

}  // namespace eng
