#include "engine/widgets/BoundAction.h"

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {

DESCRIBE_ENUM(ParameterKind, None, Number, Text, Bool, Object, Property);

DESCRIBE(ActionParameter, void) {
    FIELD(kind);
    FIELD(number);
    FIELD(text);
    FIELD(flag);
    FIELD(object);
    FIELD(property);
}

DESCRIBE(BoundAction, void) {
    FIELD(target);
    FIELD(method);
    FIELD(parameters);
    FIELD(oneShot);
}

Arg ActionParameter::ToArg() const {
    switch (kind) {
        case ParameterKind::None:
            return {};
        case ParameterKind::Number:
            return Arg(number);
        case ParameterKind::Text:
            return Arg(text);
        case ParameterKind::Bool:
            return Arg(flag);
        case ParameterKind::Object:
            return Arg(object);
        case ParameterKind::Property:
            return property.Get();
    }
    return {};
}

bool BoundAction::IsValid() const {
    if (function) return true;
    const Component* component = target.Get();
    return component && component->HasMethod(method);
}

bool BoundAction::Execute() const {
    if (function) {
        function();
        return true;
    }
    Component* component = target.Get();
    if (!component) return false;
    const Arg argument = parameters.empty() ? Arg() : parameters.front().ToArg();
    if (!component->Call(method, argument)) {
        Log::Error("[Widgets] {} has no operation \"{}\" to call", component->GetType().Name(), method);
        return false;
    }
    return true;
}

void BoundAction::Run(std::vector<BoundAction>& list, const Ref<Component>& owner) {
    if (list.empty()) return;
    const std::vector<BoundAction> snapshot = list;
    bool anyOnce = false;
    for (const BoundAction& action : snapshot) {
        anyOnce = anyOnce || action.oneShot;
        try {
            action.Execute();
        } catch (const std::exception& error) {
            if (World* world = World::Current()) world->CountException();
            Log::Exception(error, fmt::format("bound action {}", action.method));
        } catch (...) {
            if (World* world = World::Current()) world->CountException();
            Log::UnknownException(fmt::format("bound action {}", action.method));
        }
    }
    if (!anyOnce || !owner) return;
    for (const BoundAction& done : snapshot) {
        if (!done.oneShot) continue;
        auto found = std::find_if(list.begin(), list.end(), [&done](const BoundAction& entry) {
            return entry.oneShot && entry.target == done.target && entry.method == done.method;
        });
        if (found != list.end()) list.erase(found);
    }
}

void BoundAction::Set(std::vector<BoundAction>& list, BoundAction action) {
    list.clear();
    list.push_back(std::move(action));
}

void BoundAction::Add(std::vector<BoundAction>& list, BoundAction action) {
    list.push_back(std::move(action));
}

bool BoundAction::Remove(std::vector<BoundAction>& list, const Ref<Component>& target, std::string_view method) {
    return std::erase_if(list, [&](const BoundAction& entry) {
               return !entry.function && entry.target == target && entry.method == method;
           }) > 0;
}

}  // namespace engine
