#pragma once
#include <string>
#include <vector>

#include "engine/reflect/Arg.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/PropertyReference.h"

namespace engine {

class Component;

/// What an authored argument of a bound action holds.
enum class ParameterKind : uint8_t { None, Number, Text, Bool, Object, Property };

/// One authored argument: a literal, a component, or a property read when the action runs.
struct ActionParameter {
    DESCRIBED_RECORD(ActionParameter);

public:
    ParameterKind kind = ParameterKind::None;
    double number = 0;
    std::string text;
    bool flag = false;
    Ref<Component> object;
    PropertyReference property;

    Arg ToArg() const;
};

/// A call that content binds to an event: a component, the name of one of its described operations, and its
/// argument (operations take none or one). Code may bind a function instead.
struct BoundAction {
    DESCRIBED_RECORD(BoundAction);

public:
    Ref<Component> target;
    std::string method;
    std::vector<ActionParameter> parameters;
    /// Removed from its list after it ran once.
    bool oneShot = false;
    /// Bound by code; not saved.
    Callback<> function;

    BoundAction() = default;
    BoundAction(Ref<Component> targetComponent, std::string methodName)
        : target(targetComponent), method(std::move(methodName)) {}
    explicit BoundAction(Callback<> code, bool once = false) : oneShot(once), function(std::move(code)) {}

    /// Whether there is something to call.
    bool IsValid() const;
    /// Calls it; false when it could not.
    bool Execute() const;

    /// Runs a list to its end, over a copy taken first: an entry may destroy the list's owner or edit the list.
    /// One-shot entries leave the list afterwards, while `owner` lives.
    static void Run(std::vector<BoundAction>& list, const Ref<Component>& owner);
    /// Replaces the list with one action.
    static void Set(std::vector<BoundAction>& list, BoundAction action);
    /// Appends, unless the list already calls the same operation on the same target without arguments: adding a
    /// handler each time something shows keeps one call.
    static void Add(std::vector<BoundAction>& list, BoundAction action);
    /// Removes the entries that call `method` on `target`; returns whether there were any.
    static bool Remove(std::vector<BoundAction>& list, const Ref<Component>& target, std::string_view method);
};

}  // namespace engine
