// The shared variables of one tree, by name. Tasks bind to them when the tree is built; game code sets and
// reads them through the BehaviorTree component. Declarations come from the tree's and the component's
// "variables":
//   [ { "name": "Speed", "type": "float", "value": 7 }, { "name": "Home", "type": "GameObject", "value":
//   "Map/Home" } ]
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/bt/shared_variable.h"

namespace eng {

class GameObject;

class VariableTable {
  public:
    // Finds scene objects for "GameObject" defaults given by path or name.
    using ObjectResolver = std::function<GameObject*(const std::string& pathOrName)>;

    SharedVariablePtr Find(const std::string& name) const;
    // The variable of that name, made (with no type yet) when missing.
    SharedVariablePtr FindOrAdd(const std::string& name);
    // The variable of that name as type T, made when missing; nullptr (logged) when it holds another type.
    template <class T>
    SharedVariablePtr Bind(const std::string& name) {
        SharedVariablePtr v = FindOrAdd(name);
        if (v->SetType<T>()) return v;
        v->ReportTypeMismatch(std::type_index(typeid(T)));
        return nullptr;
    }
    template <class T>
    bool Set(const std::string& name, T value) {
        return FindOrAdd(name)->Set<T>(std::move(value));
    }
    // nullptr when missing or of another type.
    template <class T>
    const T* Get(const std::string& name) const {
        SharedVariablePtr v = Find(name);
        return v ? v->Get<T>() : nullptr;
    }

    // Reads declarations; a later declaration of a name gives it a new default (and type, if untyped).
    void Declare(const Json& declarations, const ObjectResolver& resolve = {});

    std::vector<std::string> Names() const;
    size_t size() const { return variables_.size(); }
    void Clear() { variables_.clear(); }

  private:
    std::map<std::string, SharedVariablePtr> variables_;
};

}  // namespace eng
