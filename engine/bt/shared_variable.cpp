/*
 * Maps type names to functions that give a SharedVariable its type, and C++ types back to names
 * for log messages. Both maps live in one shared SharedVariableTypes, which its constructor fills
 * with the built-in types and Register extends.
 */
#include "engine/bt/shared_variable.h"

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace eng {

namespace {
template <class T>
void AddBuiltIn(SharedVariableTypes& types, const std::string& name) {
    types.Register(name, std::type_index(typeid(T)), [](SharedVariable& v) { v.SetType<T>(); });
}
}  // namespace

SharedVariableTypes::SharedVariableTypes() {
    // Goes through *this, as Instance() must not be re-entered while its static is being
    // constructed.
    AddBuiltIn<int>(*this, "int");
    AddBuiltIn<float>(*this, "float");
    AddBuiltIn<bool>(*this, "bool");
    AddBuiltIn<std::string>(*this, "string");
    AddBuiltIn<Vec3>(*this, "Vec3");
    AddBuiltIn<Handle<GameObject>>(*this, "GameObject");
    AddBuiltIn<Handle<Component>>(*this, "Component");
    // "Object": the first value set decides.
    byName_["Object"] = [](SharedVariable&) {};
}

SharedVariableTypes& SharedVariableTypes::Instance() {
    // Built on the first call, so a registration during static initialisation finds it ready
    // whatever the order of source files.
    static SharedVariableTypes types;
    return types;
}

bool SharedVariableTypes::Register(const std::string& name, std::type_index type, Initializer init) {
    byName_[name] = std::move(init);
    // emplace keeps the first name of a type: register Vec3 again under another name and both
    // names apply, but NameOf still answers "Vec3".
    names_.emplace(type, name);
    return true;
}

bool SharedVariableTypes::Apply(const std::string& name, SharedVariable& variable) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return false;
    it->second(variable);
    return true;
}

std::string SharedVariableTypes::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    return it == names_.end() ? std::string(type.name()) : it->second;
}

std::string SharedVariable::typeName() const {
    return type_ ? SharedVariableTypes::Instance().NameOf(*type_) : std::string("Object");
}

void SharedVariable::ReportTypeMismatch(std::type_index wanted) const {
    Log::Error("BehaviorTree: shared variable \"" + name_ + "\" holds " + typeName() + ", not " +
               SharedVariableTypes::Instance().NameOf(wanted));
}

}  // namespace eng
