// The behaviour-tree runner: a scene component that owns one tree of tasks and its shared variables, and
// ticks the tree once per frame (in Update, or per fixed step with "tickInFixedStep").
//
// Component fields (scene data, component type "BehaviorTree"):
//   "tree": "Forklift"            asset "Trees/Forklift.json" through the Platform's assets
//   "root": { node }              an inline tree instead (wins over "tree")
//   "variables": [ decl ]         added after the tree's own declarations (per-object defaults)
//   "startWhenEnabled": true      start when the component is enabled (else wait for EnableBehavior)
//   "restartWhenComplete": false  run the tree again from the root on the tick after it answered
//   "pauseWhenDisabled": false    on disable keep the running tasks where they are (else they are ended)
//   "tickInFixedStep": false
//
// Tree document (assets/Trees/<name>.json, or what SetTree takes):
//   { "variables": [ { "name": "Speed", "type": "float", "value": 10 },
//                    { "name": "AI", "type": "SharedAI" },                  // a game type, no default
//                    { "name": "Home", "type": "GameObject", "value": "Map/Home" } ],   // scene path or name
//     "root": { node } }
// Variable types: "int", "float", "bool", "string", "Vec3" ([x, y, z]), "GameObject", "Component", "Object"
// (typed by the first binding or value) and the names games register with ENG_REGISTER_SHARED_TYPE. A
// declaration without "type" takes its type from the value.
//
// Node: { "type": <task class>, "name": <optional, for FindTaskByName>, <the task's own fields>,
//         "children": [ node, ... ] (composites) | "child": node (decorators) }
//   composites  "Sequence", "Selector", "RandomSelector" (+ "seed"), "Parallel", "ParallelSelector";
//               "abort": "None" | "Self" | "LowerPriority" | "Both" on the first three (composites.h)
//   decorators  "Repeater" ("count", "repeatForever", "endOnFailure"), "Inverter", "UntilSuccess",
//               "UntilFailure", "ReturnSuccess", "ReturnFailure" (decorators.h)
//   tasks       the game's classes by registered name; fields as each class reads them, e.g.
//               { "type": "Seek", "TargetId": "Dock交互点", "PathRange": 4,
//                 "Target": { "shared": "SharedEquipment" }, "Params": [ { "shared": "AI" }, 3 ] }
//               A field {"shared": "Name"} binds the task's Shared<T> to the tree variable "Name" (made when
//               not declared); a literal is the task's own value.
// A node of an unknown class is logged once per class name and answers Failure.
//
// Order of a tick: the root is ticked; composites run children until one answers Running, which resumes on
// the next tick. When the root answers, the tree stops (or restarts next tick with restartWhenComplete). A
// tree replaced, restarted or stopped from inside its own tick takes effect when that tick returns.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bt/task.h"
#include "engine/bt/variable_table.h"
#include "engine/scene/component.h"

namespace eng {

class BehaviorTree : public Component {
  public:
    bool startWhenEnabled = true;
    bool restartWhenComplete = false;
    bool pauseWhenDisabled = false;
    bool tickInFixedStep = false;

    BehaviorTree();
    ~BehaviorTree() override;

    void Deserialize(const nlohmann::json& fields) override;

    // Replaces the tree by the asset "Trees/<name>.json" and starts it when the component is active, enabled
    // and startWhenEnabled. A missing asset is logged and leaves the runner without a tree (false).
    bool LoadTree(const std::string& name);
    // The same with a tree document in hand.
    void SetTree(const Json& document, const std::string& name = "(inline)");
    // The name of the tree in use ("" when none).
    const std::string& treeName() const { return treeName_; }

    // Starts the tree (waking every task the first time), or resumes it when paused.
    void EnableBehavior();
    // Ends the running tasks (OnEnd), or with `pause` keeps them where they are until EnableBehavior.
    void DisableBehavior(bool pause = false);
    // Ends the running tasks and starts again from the root on the next tick.
    void Restart();
    // One tick; the engine calls it from Update (or FixedUpdate).
    void Tick();

    bool isRunning() const { return running_ && !paused_; }
    bool isPaused() const { return paused_; }
    // The root's last answer; empty before the first tick of a run.
    const std::optional<TaskStatus>& status() const { return status_; }
    Task* root();

    template <class T>
    T* FindTask() {
        T* found = nullptr;
        if (Task* r = root())
            r->ForEach([&](Task& t) {
                if (!found) found = dynamic_cast<T*>(&t);
            });
        return found;
    }
    template <class T>
    std::vector<T*> FindTasks() {
        std::vector<T*> out;
        if (Task* r = root())
            r->ForEach([&](Task& t) {
                if (T* hit = dynamic_cast<T*>(&t)) out.push_back(hit);
            });
        return out;
    }
    Task* FindTaskByName(const std::string& name);

    VariableTable& variables();
    // Sets (making it when missing) a shared variable; false (logged) when it holds another type.
    template <class T>
    bool SetVariable(const std::string& name, T value) {
        return variables().Set<T>(name, std::move(value));
    }
    // nullptr when missing or of another type.
    template <class T>
    const T* GetVariable(const std::string& name) {
        return variables().Get<T>(name);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ReplaceTree(std::shared_ptr<const Json> document, const std::string& name);
    void EnsureBuilt();
    void ReleaseTree();
    void Stop();
    void ApplyPending();

    // Where the tree comes from: a document (asset or inline) not yet built while built_ is false.
    std::shared_ptr<const Json> source_;
    std::string sourceAsset_;  // "tree" field, loaded on first need
    Json componentVariables_;
    std::string treeName_;
    bool built_ = false;

    std::unique_ptr<Task> root_;
    VariableTable variables_;
    std::optional<TaskStatus> status_;
    bool running_ = false;
    bool paused_ = false;

    // Requests made from inside a tick.
    bool ticking_ = false;
    bool pendingReplace_ = false;
    bool pendingRestart_ = false;
    bool pendingStop_ = false;
    std::shared_ptr<const Json> pendingSource_;
    std::string pendingName_;
};

}  // namespace eng
