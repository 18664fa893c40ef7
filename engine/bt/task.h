// A node of a behaviour tree: an action or conditional task written by the game, or a composite or decorator
// of the runtime. Hooks, in the order the runtime calls them:
//   OnAwake            once per task, when its tree first starts (before any OnStart)
//   OnStart            each time the task begins (again after it ended)
//   OnUpdate           each tick while it runs: Failure, Success or Running (Running: called again next tick)
//   OnConditionalAbort when a conditional abort interrupts it while running (OnEnd follows)
//   OnEnd              when it answered Failure or Success, or was interrupted (abort, tree stopped or
//   restarted) OnRelease          once, when its tree is replaced or its component goes
// A task reads its settings and shared-variable bindings from its JSON node in Deserialize (see
// behavior_tree.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bt/shared_variable.h"
#include "engine/bt/variable_table.h"
#include "engine/core/json_fields.h"

namespace eng {

class BehaviorTree;
class Engine;
class GameObject;

enum class TaskStatus { Failure = 1, Success = 2, Running = 3 };

const char* TaskStatusName(TaskStatus status);

// What a task is built into.
struct TaskContext {
    BehaviorTree* tree = nullptr;
    GameObject* owner = nullptr;
    VariableTable* variables = nullptr;
};

class Task {
  public:
    virtual ~Task() = default;
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Registry name ("Sequence", "Seek") and the node's optional "name".
    const std::string& typeName() const { return typeName_; }
    const std::string& name() const { return name_; }

    GameObject* gameObject() const { return context_.owner; }
    BehaviorTree* tree() const { return context_.tree; }
    VariableTable& variables() const { return *context_.variables; }
    Engine& engine() const;

    virtual bool IsConditional() const { return false; }
    // A composite that re-checks its conditionals to abort lower-priority branches.
    virtual bool AbortsLowerPriority() const { return false; }
    bool isRunning() const { return running_; }
    // The answer of the last finished run since the parent last began; empty when not run (or interrupted).
    const std::optional<TaskStatus>& lastStatus() const { return status_; }

    // Reads settings and bindings from the task's JSON node; unknown members are ignored.
    virtual void Deserialize(const Json& /*node*/) {}

    // Children of composites and decorators; empty for leaves.
    virtual const std::vector<std::unique_ptr<Task>>& children() const;
    void ForEach(const std::function<void(Task&)>& fn);

    // Driven by the parent: begins the task when it is not running, then updates it once.
    TaskStatus Tick();
    // Ends a running task and everything running under it.
    void Abort(bool byConditional);
    void ClearStatus() { status_.reset(); }

    // Driven by the tree.
    void Setup(std::string typeName, std::string name, const TaskContext& context);
    void AwakeAll();
    void ReleaseAll();

  protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    virtual void OnConditionalAbort() {}
    virtual void OnRelease() {}
    // Composites end their running children when they end themselves.
    virtual void StopChildren(bool /*byConditional*/) {}

    // Helpers for Deserialize.
    template <class T>
    void Read(const Json& node, const char* field, T& out) const {
        ReadField(node, field, out);
    }
    // {"shared": "Name"} binds to the tree variable; a literal becomes the task's own value; absent:
    // unchanged.
    template <class T>
    void Bind(const Json& node, const char* field, Shared<T>& out) {
        auto it = node.find(field);
        if (it == node.end() || it->is_null()) return;
        if (const std::string* shared = SharedName(*it)) {
            if (SharedVariablePtr v = variables().Bind<T>(*shared)) out.Bind(std::move(v));
            return;
        }
        T value = out.Get();
        if (ReadJsonValue(*it, value))
            out.Set(std::move(value));
        else
            ReportBadField(field);
    }
    // An array of bindings and literals, each item a variable of its own type (generic parameters).
    void BindList(const Json& node, const char* field, std::vector<SharedVariablePtr>& out);

  private:
    static const std::string* SharedName(const Json& value);
    void ReportBadField(const char* field) const;

    std::string typeName_;
    std::string name_;
    TaskContext context_;
    std::optional<TaskStatus> status_;
    bool running_ = false;
    bool awake_ = false;
};

// Base of the game's action tasks.
class Action : public Task {};

// Base of the game's conditional tasks: these are what conditional aborts re-evaluate.
class Conditional : public Task {
  public:
    bool IsConditional() const override { return true; }
};

// A task with children (composites, decorators).
class ParentTask : public Task {
  public:
    const std::vector<std::unique_ptr<Task>>& children() const override { return children_; }
    void AddChild(std::unique_ptr<Task> child) { children_.push_back(std::move(child)); }
    // How many children the node takes from the tree (extra ones are ignored with a warning).
    virtual size_t maxChildren() const { return SIZE_MAX; }

  protected:
    void StopChildren(bool byConditional) override;

    std::vector<std::unique_ptr<Task>> children_;
};

}  // namespace eng
