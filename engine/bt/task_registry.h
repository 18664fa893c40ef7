// Task classes by name, so trees can be data: a tree node {"type": "Seek", ...} makes a Seek. The runtime's
// composites and decorators are registered here too. Register game tasks in their .cpp with
//   ENG_REGISTER_TASK(Seek)                       // name = class name
//   ENG_REGISTER_TASK_AS(AiCar_InitCar, "AiCar_InitCar")
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/bt/task.h"

namespace eng {

class TaskRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Task>()>;

    static TaskRegistry& Instance();
    bool Register(const std::string& name, Factory factory);
    // A new task of that class; nullptr for an unknown name.
    std::unique_ptr<Task> Create(const std::string& name) const;
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    std::vector<std::string> Names() const;

    // True the first time a name is reported missing, so each unknown class is logged once.
    bool FirstMissing(const std::string& name) { return missing_.insert(name).second; }

  private:
    std::map<std::string, Factory> factories_;
    std::set<std::string> missing_;
};

}  // namespace eng

#define ENG_TASK_CONCAT_INNER(a, b) a##b
#define ENG_TASK_CONCAT(a, b) ENG_TASK_CONCAT_INNER(a, b)
#define ENG_REGISTER_TASK_AS(Type, Name)                                      \
    namespace {                                                               \
    [[maybe_unused]] const bool ENG_TASK_CONCAT(kRegisteredTask_, __LINE__) = \
        ::eng::TaskRegistry::Instance().Register(Name, [] {                   \
            return std::unique_ptr<::eng::Task>(std::make_unique<Type>());    \
        });                                                                   \
    }
#define ENG_REGISTER_TASK(Type) ENG_REGISTER_TASK_AS(Type, #Type)
