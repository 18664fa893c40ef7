/*
 * Builds a task tree from JSON by recursion: each call makes one task, lets it read its node, then
 * builds the children and hands them to it. A node whose class cannot be made becomes a failing
 * leaf, so Build never returns null.
 */
#include "engine/bt/tree_builder.h"

#include "engine/bt/task_registry.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Stands in for a node whose class this build does not have: the branch fails, the game goes on.
class MissingTask : public Task {
  protected:
    TaskStatus OnUpdate() override { return TaskStatus::Failure; }
};

}  // namespace

std::unique_ptr<Task> TreeBuilder::Build(const Json& node) const {
    std::string type;
    std::string name;
    if (node.is_object()) {
        ReadField(node, "type", type);
        ReadField(node, "name", name);
    }
    std::unique_ptr<Task> task = type.empty() ? nullptr : TaskRegistry::Instance().Create(type);
    if (!task) {
        // Nodes without a type share this one key, so they are logged once between them.
        const std::string key = type.empty() ? std::string("(no type)") : type;
        if (TaskRegistry::Instance().FirstMissing(key))
            Log::Error("BehaviorTree: unknown task class \"" + key + "\" in tree \"" + treeName_ + "\"");
        task = std::make_unique<MissingTask>();
        task->Setup(type, std::move(name), context_);
        // Returns before the children are looked at, so the whole branch under an unknown class is
        // left out.
        return task;
    }
    // Setup must come before Deserialize, because bindings reach the variable table through the
    // context. `type` is copied, not moved, since the warnings below still use it.
    task->Setup(type, std::move(name), context_);
    task->Deserialize(node);

    const Json* kids = nullptr;
    Json single;
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        kids = &*it;
    } else if (auto c = node.find("child"); c != node.end() && c->is_object()) {
        // Wraps a lone child in an array so that one loop serves both forms; `single` is declared
        // outside the branch because `kids` points at it.
        single = Json::array({*c});
        kids = &single;
    }
    if (!kids || kids->empty()) return task;
    auto* parent = dynamic_cast<ParentTask*>(task.get());
    if (!parent) {
        Log::Warning("BehaviorTree: task " + type + " takes no children; they are ignored in tree \"" +
                     treeName_ + "\"");
        return task;
    }
    for (const Json& k : *kids) {
        // With maxChildren() of 1 and three nodes, the first is built, the second triggers the
        // warning and the loop ends.
        if (parent->children().size() >= parent->maxChildren()) {
            Log::Warning("BehaviorTree: " + type + " takes " + std::to_string(parent->maxChildren()) +
                         " child(ren); the rest are ignored in tree \"" + treeName_ + "\"");
            break;
        }
        parent->AddChild(Build(k));
    }
    return task;
}

}  // namespace eng
