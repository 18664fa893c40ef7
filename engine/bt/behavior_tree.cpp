/*
 * Turns a JSON document into a live task tree on first need and carries it through start, pause,
 * stop and replacement. Deserialize, LoadTree and SetTree set the source, EnsureBuilt builds from
 * it once, and EnableBehavior sets running_, without which Tick does nothing. While ticking_ is
 * set, requests to replace, restart or stop the tree are only recorded, because the root's Tick is
 * still on the call stack; they are handed to ApplyPending once it has returned.
 */
#include "engine/bt/behavior_tree.h"

#include "engine/bt/tree_builder.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(eng::BehaviorTree, "BehaviorTree")

namespace eng {

BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "startWhenEnabled", startWhenEnabled);
    ReadField(fields, "restartWhenComplete", restartWhenComplete);
    ReadField(fields, "pauseWhenDisabled", pauseWhenDisabled);
    ReadField(fields, "tickInFixedStep", tickInFixedStep);
    if (auto v = fields.find("variables"); v != fields.end() && v->is_array()) componentVariables_ = *v;
    if (auto r = fields.find("root"); r != fields.end() && r->is_object()) {
        Json doc = Json::object();
        doc["root"] = *r;
        source_ = std::make_shared<const Json>(std::move(doc));
        sourceAsset_.clear();
        treeName_ = gameObject() ? gameObject()->name() : std::string("(inline)");
        built_ = false;
    } else {
        std::string name;
        ReadField(fields, "tree", name);
        if (!name.empty()) {
            sourceAsset_ = name;
            source_.reset();
            built_ = false;
        }
    }
}

bool BehaviorTree::LoadTree(const std::string& name) {
    auto doc = engine().Module<Platform>().assets().LoadJson("Trees/" + name + ".json");
    if (!doc) Log::Error("BehaviorTree: no tree \"" + name + "\"");
    // A failed load passes null, which still drops the old tree. From inside a tick the swap
    // waits, so the result tells only whether the document was loaded.
    ReplaceTree(doc, doc ? name : std::string());
    return doc != nullptr;
}

void BehaviorTree::SetTree(const Json& document, const std::string& name) {
    ReplaceTree(std::make_shared<const Json>(document), name);
}

void BehaviorTree::ReplaceTree(std::shared_ptr<const Json> document, const std::string& name) {
    if (ticking_) {
        pendingReplace_ = true;
        pendingSource_ = std::move(document);
        pendingName_ = name;
        return;
    }
    ReleaseTree();
    source_ = std::move(document);
    // Cleared so that EnsureBuilt, given a null document, does not load the asset named in the
    // component's fields instead.
    sourceAsset_.clear();
    treeName_ = name;
    built_ = false;
    EnsureBuilt();
    if (root_ && isActiveAndEnabled() && startWhenEnabled) EnableBehavior();
}

void BehaviorTree::EnsureBuilt() {
    if (built_) return;
    // Set before loading, so a missing asset or root is logged once and not at every call of
    // root() or variables().
    built_ = true;
    if (!source_ && !sourceAsset_.empty()) {
        treeName_ = sourceAsset_;
        source_ = engine().Module<Platform>().assets().LoadJson("Trees/" + sourceAsset_ + ".json");
        if (!source_) Log::Error("BehaviorTree: no tree \"" + sourceAsset_ + "\"");
    }
    if (!source_) {
        treeName_.clear();
        return;
    }
    // A fresh table: the old tree's tasks held the old variables, and they are gone.
    variables_.Clear();
    const auto resolve = [this](const std::string& path) { return engine().Find(path, true); };
    // Both sets of declarations go in before the build, since the tasks are given this table
    // through their context.
    if (auto v = source_->find("variables"); v != source_->end()) variables_.Declare(*v, resolve);
    variables_.Declare(componentVariables_, resolve);
    auto r = source_->find("root");
    if (r == source_->end() || !r->is_object()) {
        Log::Error("BehaviorTree: tree \"" + treeName_ + "\" has no root");
        return;
    }
    root_ = TreeBuilder(TaskContext{this, gameObject(), &variables_}, treeName_).Build(*r);
}

// Clears the run flags along with the tree; a paused_ left set would make the next EnableBehavior
// merely resume instead of waking the new tree.
void BehaviorTree::ReleaseTree() {
    if (root_) root_->ReleaseAll();
    root_.reset();
    running_ = false;
    paused_ = false;
    status_.reset();
}

Task* BehaviorTree::root() {
    EnsureBuilt();
    return root_.get();
}

VariableTable& BehaviorTree::variables() {
    EnsureBuilt();
    return variables_;
}

Task* BehaviorTree::FindTaskByName(const std::string& name) {
    Task* found = nullptr;
    if (Task* r = root())
        r->ForEach([&](Task& t) {
            if (!found && t.name() == name) found = &t;
        });
    return found;
}

void BehaviorTree::EnableBehavior() {
    EnsureBuilt();
    if (!root_) return;
    if (paused_) {
        paused_ = false;
        return;
    }
    if (running_) return;
    root_->AwakeAll();
    running_ = true;
    status_.reset();
}

void BehaviorTree::DisableBehavior(bool pause) {
    if (!running_) return;
    // A pause touches no task, so it needs no deferral within a tick: the tick under way finishes
    // and the next ones are skipped.
    if (pause) {
        paused_ = true;
        return;
    }
    if (ticking_) {
        pendingStop_ = true;
        return;
    }
    Stop();
}

void BehaviorTree::Stop() {
    if (root_) root_->Abort(false);
    running_ = false;
    paused_ = false;
}

void BehaviorTree::Restart() {
    if (ticking_) {
        pendingRestart_ = true;
        return;
    }
    // Stop clears running_ and paused_ first; otherwise EnableBehavior would return early and
    // leave status_ as it was.
    Stop();
    EnableBehavior();
}

void BehaviorTree::Tick() {
    if (!root_ || !running_ || paused_ || ticking_) return;
    ticking_ = true;
    const TaskStatus s = root_->Tick();
    // Must be cleared before ApplyPending, or Restart and ReplaceTree would queue themselves
    // again.
    ticking_ = false;
    status_ = s;
    // A finished root starts afresh when ticked again, which is all a restart needs.
    if (s != TaskStatus::Running && !restartWhenComplete) running_ = false;
    ApplyPending();
}

void BehaviorTree::ApplyPending() {
    if (pendingReplace_) {
        // A replacement outranks the other requests, whatever order they came in; below, a restart
        // likewise cancels a stop.
        pendingReplace_ = pendingRestart_ = pendingStop_ = false;
        ReplaceTree(std::move(pendingSource_), pendingName_);
        return;
    }
    if (pendingRestart_) {
        pendingRestart_ = pendingStop_ = false;
        Restart();
        return;
    }
    if (pendingStop_) {
        pendingStop_ = false;
        Stop();
    }
}

void BehaviorTree::Awake() {
    EnsureBuilt();
}

void BehaviorTree::OnEnable() {
    // A paused run resumes here even when startWhenEnabled is false.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (startWhenEnabled) EnableBehavior();
}

void BehaviorTree::Update() {
    if (!tickInFixedStep) Tick();
}

void BehaviorTree::FixedUpdate() {
    if (tickInFixedStep) Tick();
}

void BehaviorTree::OnDisable() {
    DisableBehavior(pauseWhenDisabled);
}

void BehaviorTree::OnDestroy() {
    ReleaseTree();
}

}  // namespace eng
