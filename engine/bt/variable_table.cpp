/*
 * Holds a tree's variables by name and fills them from JSON declarations. Declare finds or creates
 * each variable, settles its type, then converts the default to that type. Tasks and the table
 * share the same variable objects, so a new default reaches tasks that are already bound.
 */
#include "engine/bt/variable_table.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace eng {

namespace {

// A default from JSON for a variable that already has its type; false when the value does not fit.
bool ApplyDefault(SharedVariable& v, const Json& value, const VariableTable::ObjectResolver& resolve) {
    // The variable's type decides the conversion, not the JSON kind: an int variable given 7.9
    // stores 7, as the number is read as a double and cast.
    if (v.Is<int>()) {
        int x = 0;
        return ReadJsonValue(value, x) && v.Set(x);
    }
    if (v.Is<float>()) {
        float x = 0;
        return ReadJsonValue(value, x) && v.Set(x);
    }
    if (v.Is<bool>()) {
        bool x = false;
        return ReadJsonValue(value, x) && v.Set(x);
    }
    if (v.Is<std::string>()) {
        std::string x;
        return ReadJsonValue(value, x) && v.Set(std::move(x));
    }
    if (v.Is<Vec3>()) {
        Vec3 x;
        return ReadJsonValue(value, x) && v.Set(x);
    }
    if (v.Is<Handle<GameObject>>()) {
        // Without a resolver an object default cannot be looked up and counts as a bad default.
        if (!value.is_string() || !resolve) return false;
        GameObject* found = resolve(value.get<std::string>());
        if (!found)
            Log::Warning("BehaviorTree: no object \"" + value.get<std::string>() + "\" for \"" + v.name() +
                         "\"");
        // A failed lookup still stores a handle made from null and returns true if Set does, so
        // Declare adds no second warning.
        return v.Set(Handle<GameObject>(found));
    }
    // Reached by untyped variables and by types with no JSON form here, such as those registered
    // by games.
    return false;
}

// An untyped declaration with a value takes its type from the JSON kind.
void InferType(SharedVariable& v, const Json& value) {
    // Integers are tested before numbers in general, since is_number() also accepts them: 7 gives
    // int, 7.5 gives float. Null, objects and arrays of other lengths leave the variable untyped.
    if (value.is_boolean())
        v.SetType<bool>();
    else if (value.is_number_integer())
        v.SetType<int>();
    else if (value.is_number())
        v.SetType<float>();
    else if (value.is_string())
        v.SetType<std::string>();
    else if (value.is_array() && value.size() == 3)
        v.SetType<Vec3>();
}

}  // namespace

SharedVariablePtr VariableTable::Find(const std::string& name) const {
    auto it = variables_.find(name);
    return it == variables_.end() ? nullptr : it->second;
}

SharedVariablePtr VariableTable::FindOrAdd(const std::string& name) {
    // operator[] inserts an empty pointer for a new name; the reference lets the next line fill
    // that entry without a second lookup.
    SharedVariablePtr& slot = variables_[name];
    if (!slot) slot = std::make_shared<SharedVariable>(name);
    return slot;
}

void VariableTable::Declare(const Json& declarations, const ObjectResolver& resolve) {
    if (!declarations.is_array()) return;
    for (const Json& d : declarations) {
        if (!d.is_object() || !d.contains("name") || !d["name"].is_string()) {
            Log::Warning("BehaviorTree: a variable declaration without a name is skipped");
            continue;
        }
        SharedVariablePtr v = FindOrAdd(d["name"].get<std::string>());
        const Json* value = d.contains("value") ? &d["value"] : nullptr;
        // An existing type wins over the declared one, because tasks may already be bound to it.
        // The type is applied before the value, so "float" with 7 stores a float rather than an
        // inferred int.
        if (auto t = d.find("type"); t != d.end() && t->is_string() && !v->hasType()) {
            if (!SharedVariableTypes::Instance().Apply(t->get<std::string>(), *v))
                Log::Warning("BehaviorTree: unknown variable type \"" + t->get<std::string>() + "\" for \"" +
                             v->name() + "\"");
        }
        // A declaration without a value, or with null, keeps whatever the variable holds.
        if (!value || value->is_null()) continue;
        // Also covers a declared type name that was unknown: the value can still supply a type.
        if (!v->hasType()) InferType(*v, *value);
        if (!ApplyDefault(*v, *value, resolve))
            Log::Warning("BehaviorTree: bad default for \"" + v->name() + "\" (" + v->typeName() + ")");
    }
}

std::vector<std::string> VariableTable::Names() const {
    std::vector<std::string> out;
    out.reserve(variables_.size());
    // std::map iterates by key, so the names come out sorted.
    for (const auto& [name, v] : variables_) out.push_back(name);
    return out;
}

}  // namespace eng
