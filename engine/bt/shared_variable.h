// Shared variables of a behaviour tree: named, typed slots that tasks read and write and game code sets by
// name. The value is type-erased (std::any), so a slot holds an int as well as a handle to a game component
// or a pointer to a plain game object. A slot's type is fixed by its declaration in the tree, or by the first
// task binding or Set that gives it one.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/json_fields.h"

namespace eng {

class SharedVariable;
using SharedVariablePtr = std::shared_ptr<SharedVariable>;

// Readable names of value types, for the tree's "variables" declarations and for log lines. The engine's own
// types are known: "int", "float", "bool", "string", "Vec3", "GameObject" (Handle<GameObject>), "Component"
// (Handle<Component>) and "Object" (no fixed type). Games add theirs with ENG_REGISTER_SHARED_TYPE.
class SharedVariableTypes {
  public:
    using Initializer = std::function<void(SharedVariable&)>;

    static SharedVariableTypes& Instance();
    bool Register(const std::string& name, std::type_index type, Initializer init);
    // Gives `variable` the named type (default value); false for an unknown name.
    bool Apply(const std::string& name, SharedVariable& variable) const;
    bool Has(const std::string& name) const { return byName_.count(name) != 0; }
    std::string NameOf(std::type_index type) const;

  private:
    SharedVariableTypes();
    std::map<std::string, Initializer> byName_;
    std::map<std::type_index, std::string> names_;
};

class SharedVariable {
  public:
    explicit SharedVariable(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool hasType() const { return type_.has_value(); }
    std::optional<std::type_index> type() const { return type_; }
    std::string typeName() const;

    template <class T>
    bool Is() const {
        return type_ && *type_ == std::type_index(typeid(T));
    }
    // Fixes the type (with a default value) when none is set yet; false when another type is already set.
    template <class T>
    bool SetType() {
        if (!type_) {
            type_ = std::type_index(typeid(T));
            value_ = T{};
            return true;
        }
        return Is<T>();
    }
    // The value, or nullptr when the variable holds another type.
    template <class T>
    const T* Get() const {
        return Is<T>() ? std::any_cast<T>(&value_) : nullptr;
    }
    // False (and a logged error) when the variable already holds another type.
    template <class T>
    bool Set(T value) {
        if (!SetType<T>()) {
            ReportTypeMismatch(std::type_index(typeid(T)));
            return false;
        }
        value_ = std::move(value);
        return true;
    }
    // The type-erased value: what a generic consumer (an event payload) passes on.
    const std::any& value() const { return value_; }

    void ReportTypeMismatch(std::type_index wanted) const;

  private:
    std::string name_;
    std::optional<std::type_index> type_;
    std::any value_;
};

// A task's field that is either bound to a tree variable ({"shared": "Name"} in the tree) or holds the task's
// own value (a literal in the tree, or the default the task constructs it with).
template <class T>
class Shared {
  public:
    Shared() = default;
    Shared(T value) { Set(std::move(value)); }  // NOLINT: a literal converts, as in the tree data

    const T& Get() const {
        static const T kEmpty{};
        if (!variable_) return kEmpty;
        const T* v = variable_->Get<T>();
        return v ? *v : kEmpty;
    }
    void Set(T value) {
        if (!variable_) variable_ = std::make_shared<SharedVariable>("");
        variable_->Set<T>(std::move(value));
    }
    Shared& operator=(T value) {
        Set(std::move(value));
        return *this;
    }
    operator const T&() const { return Get(); }  // NOLINT

    // Bound to a tree variable (rather than holding the task's own value).
    bool IsShared() const { return shared_; }
    const std::string& name() const {
        static const std::string kNone;
        return variable_ ? variable_->name() : kNone;
    }
    const SharedVariablePtr& variable() const { return variable_; }
    void Bind(SharedVariablePtr variable) {
        variable_ = std::move(variable);
        shared_ = true;
    }

  private:
    SharedVariablePtr variable_;
    bool shared_ = false;
};

// Reads a single JSON value into `out` (numbers, bools, texts, vectors, colours); false when it does not fit.
template <class T>
bool ReadJsonValue(const Json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean())
            out = value.get<bool>();
        else if (value.is_number())
            out = value.get<double>() != 0;
        else
            return false;
        return true;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        if (!value.is_number()) return false;
        out = static_cast<T>(value.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return ReadVec3(value, out);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return ReadVec2(value, out);
    } else if constexpr (std::is_same_v<T, Color>) {
        return ReadColor(value, out);
    } else {
        return false;
    }
}

}  // namespace eng

#define ENG_SHARED_TYPE_CONCAT_INNER(a, b) a##b
#define ENG_SHARED_TYPE_CONCAT(a, b) ENG_SHARED_TYPE_CONCAT_INNER(a, b)
// Lets trees declare variables of a game type by name: ENG_REGISTER_SHARED_TYPE(eng::Handle<AIComponent>,
// "SharedAI")
#define ENG_REGISTER_SHARED_TYPE(ValueType, Name)                                                 \
    namespace {                                                                                   \
    [[maybe_unused]] const bool ENG_SHARED_TYPE_CONCAT(kRegisteredSharedType_, __LINE__) =        \
        ::eng::SharedVariableTypes::Instance().Register(Name, std::type_index(typeid(ValueType)), \
                                                        [](::eng::SharedVariable& v) {            \
                                                            v.SetType<ValueType>();               \
                                                        });                                       \
    }
