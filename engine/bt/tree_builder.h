// Turns a tree's JSON nodes into tasks: the class by "type" from the task registry, its settings and bindings
// by the task's Deserialize, its children from "children" (or "child"). A node of an unknown class is logged
// once per class name and becomes a task that answers Failure.
#pragma once

#include <memory>
#include <string>

#include "engine/bt/task.h"

namespace eng {

class TreeBuilder {
  public:
    TreeBuilder(const TaskContext& context, std::string treeName)
        : context_(context), treeName_(std::move(treeName)) {}

    std::unique_ptr<Task> Build(const Json& node) const;

  private:
    TaskContext context_;
    std::string treeName_;
};

}  // namespace eng
